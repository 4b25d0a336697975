#include "game/scenes/game_hud.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/bonus_flight.h"
#include "game/level/mono_utils.h"
#include "game/level/ruby_counter.h"
#include "game/level/score_number.h"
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
  const engine::RectTransform& rect = scoreText->rectTransform();
  const engine::Canvas* canvas = rect.canvas();
  if (!canvas) return;
  // One canvas pixel is a hundredth of a world unit, and the canvas is centred on the
  // camera. Flights end kScoreFlightLead short of the target, so it sits that far past
  // the number's centre.
  const engine::Rect area = rect.CanvasRect();
  const engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
  const engine::Vec2 fromMiddle = (centre - canvas->size() * 0.5f) * 0.01f;
  engine::Vec3 camera;
  if (const engine::Camera* main = engine::Camera::main()) camera = main->transform().position();
  holder->scoreMoveTarget->transform().SetPosition(
      {camera.x + fromMiddle.x + kScoreFlightLead, camera.y + fromMiddle.y, 0});
}

void GameHud::Update() {
  const int score = ScoreNumber::instance ? ScoreNumber::instance->Number() : 0;
  if (score == shownScore_ || !scoreText) return;
  shownScore_ = score;
  scoreText->text = std::to_string(score);
}

}  // namespace zindra
