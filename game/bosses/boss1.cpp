#include "game/bosses/boss1.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/scene/transform.h"
#include "engine/time/timer.h"
#include "game/bosses/fire_tower.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"

namespace zindra {

void Boss1::Start() {
  anim_ = gameObject().GetComponentInChildren<engine::Animator>();
  StartRoutine(ThrowRoutine());
}

engine::Routine Boss1::ThrowRoutine() {
  co_await engine::WaitForSeconds(fireInterval);
  while (true) {
    // A ball thrown into a board that is busy (a shot in flight, a chain closing a gap) or
    // paused under a dialog would land on a chain nobody is watching.
    while (!GameState::IsNormal() || GameState::pauseGame) co_await engine::WaitForSeconds(kQuietPoll);
    Fire();
    co_await engine::WaitForSeconds(fireInterval);
  }
}

void Boss1::Fire() {
  if (anim_) anim_->SetTrigger("fire");
  engine::Timer::Schedule(*this, kWindUp, [this] { Throw(); });
}

void Boss1::Throw() {
  Sphere* ball = SphereController::Spawn(ballType);
  if (!ball) return;
  ball->transform().SetPosition((fireTr ? fireTr->transform() : transform()).position());
  ball->transform().SetParent(transform().parent());
  ball->status = BallStatus::Preparing;
  const auto degrees = static_cast<float>(engine::Random::Range(-kWidestTurn, kWidestTurn));
  // Straight down, turned about z as the ice tower turns its shots.
  ball->flyingDirection = IceShotDirection({}, {0, -1, 0}, degrees);
  ball->Fly();
}

}  // namespace zindra
