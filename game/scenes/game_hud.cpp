#include "game/scenes/game_hud.h"

#include <string>

#include "engine/ui/text.h"
#include "game/level/score_number.h"
#include "game/progress/level_controller.h"

namespace zindra {

void GameHud::Start() {
  if (levelText) levelText->text = "Lv:" + std::to_string(LevelController::GetCurrentLevel());
  Update();
}

void GameHud::Update() {
  const int score = ScoreNumber::instance ? ScoreNumber::instance->Number() : 0;
  if (score == shownScore_ || !scoreText) return;
  shownScore_ = score;
  scoreText->text = std::to_string(score);
}

}  // namespace zindra
