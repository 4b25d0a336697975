#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/core/ball_types.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/core/sphere_effects.h"
#include "game/level/mono_utils.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {

using engine::Vec3;

namespace {
const Vec3 kShadowOffset{0.07f, -0.07f, 0};
const Vec3 kCoverOffset = sphere_fx::kTowardViewer * sphere_fx::kCoverLift;
}  // namespace

void Sphere::Start() {
  SphereController* c = controller.get();
  if (c && IsHeader() && status == Status::Moving && type != Type::Trace) {
    tweeningTo = c->defaultSpeed;
    // A backward that began before this head's first frame already turned it round and
    // noted its speed then (none yet) as the one to come back to. It rolls back with the
    // rest, and comes in once the backward ends: noted as standing, it would stay at the
    // entrance for good and the spawner would wait for room behind it forever.
    if (direction == -1 && GameState::IsBackwarding())
      speedBeforeBackwarding = ENTRY_SPEED;
    else
      SetSpeed(ENTRY_SPEED);
  }
  if (Corvane::Utils::IsNormalBall(type) || type == Type::MultiColor)
    if (const MonoUtils* holder = sphere_fx::Holder())
      shadow = sphere_fx::Spawn(holder->ballShadow, transform().position() + kShadowOffset, 0, ControllerTransform());
  if (iceLayer > 0) ShowCover(true);
  if (protectLayer > 0) ShowCover(false);
}

void Sphere::Update() {
  const float dt = engine::Time::deltaTime;
  BallShooter* shooter = BallShooter::instance;
  switch (status) {
    case Status::Preparing:
      if (shooter) UpdateRotation(shooter->currentDirection, 500);
      break;
    case Status::Joining:
      transform().Rotate(-200.0f * dt);
      break;
    case Status::Flying:
      transform().Translate(flyingDirection * (FLYING_SPEED * dt));
      if (shooter) UpdateRotation(shooter->currentDirection, 200);
      break;
    default:
      break;
  }
  PlaceAttachments();
  UpdateNumberEffect();
}

void Sphere::FixedUpdate() {
  if (type == Type::Conso) UpdateNumberDisplay();
}

void Sphere::PlaceAttachments() {
  const Vec3 at = transform().position();
  if (engine::GameObject* s = shadow.get()) s->transform().SetPosition(at + kShadowOffset);
  if (iceLayer > 0)
    if (engine::GameObject* cover = iceCover.get()) cover->transform().SetPosition(at + kCoverOffset);
  if (protectLayer > 0)
    if (engine::GameObject* cover = protectCover.get()) cover->transform().SetPosition(at + kCoverOffset);
}

}  // namespace zindra
