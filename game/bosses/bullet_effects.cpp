#include "game/bosses/bullet_effects.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/core/sphere_effects.h"
#include "game/level/booster_follower.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"

namespace zindra::bullet_effects {
namespace {

float LevelChangeColorRate() {
  const MainController* level = MainController::instance;
  return level && level->attacks ? level->attacks->changeColorRate : 0.0f;
}

void ChangeColor(Sphere& ball) {
  // Any of the five colours, the ball's own included: a hit may leave it as it was.
  const int colour = engine::Random::Range(0, kNormalColourCount);
  sphere_fx::ApplyLook(ball, colour);
  SphereController::ChangeSphereType(ball, static_cast<BallType>(colour));
  if (const MonoUtils* holder = sphere_fx::Holder())
    sphere_fx::Spawn(holder->colorExplosion, ball.transform().position() + sphere_fx::kTowardViewer);
  sphere_fx::Play(Sound::Others::ChangeColor);
}

void StartChangingColor(Sphere& ball) {
  if (ball.isAutoChangingColor) return;
  ball.AutoChangeColor(LevelChangeColorRate());
  const MonoUtils* holder = sphere_fx::Holder();
  if (!holder || !holder->changeColorFX) return;
  engine::GameObject* marker = engine::Instantiate(holder->changeColorFX, ball.transform().position());
  if (!marker) return;
  if (auto* follower = marker->GetComponent<BoosterFollower>()) follower->Init(ball.transform(), ball.ballBoosterType);
}

}  // namespace

Sphere* RollingBall(engine::Collider& other) {
  if (!other.CompareTag("Sphere")) return nullptr;
  Sphere* ball = other.GetComponent<Sphere>();
  if (!ball || ball->status != BallStatus::Moving) return nullptr;
  // The pusher and the trace marker are machinery riding the chain, not balls in play:
  // recoloured or frozen they would stop doing their job.
  return ball->type == BallType::Pusher || ball->type == BallType::Trace ? nullptr : ball;
}

void Apply(Sphere& ball, NEW_BULLET_TYPE type) {
  switch (type) {
    case NEW_BULLET_TYPE::None:
      return;
    case NEW_BULLET_TYPE::ChangeBallColor:
      ChangeColor(ball);
      return;
    case NEW_BULLET_TYPE::AutoChangeColor:
      StartChangingColor(ball);
      return;
    case NEW_BULLET_TYPE::IceCover:
      ball.AddIceCover();
      return;
  }
}

}  // namespace zindra::bullet_effects
