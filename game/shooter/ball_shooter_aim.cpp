#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/audio/sound.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/main_controller.h"
#include "game/progress/c_utils.h"
#include "game/shooter/ball_shooter.h"

// When and where the cannon fires.

namespace zindra {

namespace {

// Closer than this to the cannon a touch gives no direction to turn to.
constexpr float kNoDirection = 0.00001f;

}  // namespace

bool BallShooter::CanFire() const {
  if (isCannonPointerDown_ || isStunning || istwodiem) return false;
  if (DialogController::instance && DialogController::instance->IsDialogShowing()) return false;
  if (MainController::instance && MainController::instance->status != MainController::Status::Playing) return false;
  return GameState::IsNormal();
}

// Held, not pressed: a finger kept on the field fires again as soon as the board is quiet.
// A click that went down and up between two frames counts as held for its one frame.
void BallShooter::Update() {
  const engine::Input& input = engine::Engine::Get().input();
  const bool touching = input.held() || input.pressedThisFrame();
  const bool onCannon = isCannonPointerDown_ || cannonPressFrame_ == engine::Time::frameCount;
  if (!touching || onCannon || CUtils::IsPointerOverUIObject()) return;
  AimAndFire(input.worldPosition());
}

bool BallShooter::AimAndFire(engine::Vec3 target) {
  Sphere* loaded = LoadedBall();
  if (!loaded || !CanFire()) return false;
  target.z = 0;
  Shoot(target);
  return LoadedBall() != loaded;
}

bool BallShooter::Aim(Sphere& ball, engine::Vec3 touchPoint) {
  engine::Transform& cannon = Cannon();
  if (type == Type::Rotate) {
    const engine::Vec3 d = touchPoint - cannon.position();
    // A touch on the cannon's very centre has no direction; firing a ball that never moves
    // would keep the board busy for good.
    if (d.Magnitude() <= kNoDirection) return false;
    const engine::Vec3 direction = d.Normalized();
    currentDirection = direction;
    ball.flyingDirection = direction;
    cannon.SetRotation(std::atan2(-direction.x, direction.y) * 57.29578f);
    return true;
  }
  const engine::Vec3 at = cannon.position();
  cannon.SetPosition({SlideX(touchPoint.x), at.y, at.z});
  ball.flyingDirection = engine::Vec3::up();
  return true;
}

void BallShooter::Shoot(engine::Vec3 touchPoint) {
  Sphere* ball = LoadedBall();
  if (!ball || !Aim(*ball, touchPoint)) return;
  flyingBall = ball;
  ball->Fly();
  EmptySlot(0);
  ReplaceBall();
  if (engine::SkeletonAnimation* animation = skeletonAnimation.get()) {
    animation->SetAnimation(0, "ban", false);
    animation->AddAnimation(0, "idle", true);
  }
  if (MainController* level = MainController::instance) {
    if (level->lastSuccessShootTime < level->lastShootTime) level->numContinuousExplode = 0;
    level->lastShootTime = engine::Time::time;
  }
  if (Sound::instance) Sound::instance->Play(Sound::Others::Shoot);
}

}  // namespace zindra
