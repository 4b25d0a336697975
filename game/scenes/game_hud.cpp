/*
 * Fills the level bar and keeps its score current. Awake adds the ruby counter; Start writes the
 * level, places the target of the score flights and calls Update itself, so the score is there
 * from the start. After that, Update polls ScoreNumber each frame.
 */
#include "game/scenes/game_hud.h"

#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/bonus_flight.h"
#include "game/level/mono_utils.h"
#include "game/level/ruby_counter.h"
#include "game/level/score_number.h"
#include "game/progress/c_utils.h"
#include "game/progress/level_controller.h"

namespace zindra {

void GameHud::Awake() { AddRubyCounter(transform()); }

void GameHud::Start() {
  if (levelText) levelText->text = "Lv:" + std::to_string(LevelController::GetCurrentLevel());
  PlaceScoreTarget();
  Update();
}

void GameHud::PlaceScoreTarget() {
  MonoUtils* holder = MonoUtils::instance;
  if (!holder || !holder->scoreMoveTarget || !scoreText) return;
  // Flights end kScoreFlightLead short of the target, so it sits that far past the
  // number's centre.
  if (const std::optional<engine::Vec3> at = CUtils::UiWorldPoint(scoreText->rectTransform()))
    holder->scoreMoveTarget->transform().SetPosition({at->x + kScoreFlightLead, at->y, 0});
}

void GameHud::Update() {
  const int score = ScoreNumber::instance ? ScoreNumber::instance->Number() : 0;
  // The text is rewritten only when the number changes; shownScore_ starts at -1, so a first score
  // of 0 is written too.
  if (score == shownScore_ || !scoreText) return;
  shownScore_ = score;
  scoreText->text = std::to_string(score);
}

}  // namespace zindra
