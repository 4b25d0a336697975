/*
 * Places an object beside the cannon in LateUpdate, after the frame's updates, and hands its
 * animation requests to PlayWithIdleAfter. With no cannon to follow, the object stays where it is.
 */
#include "game/shooter/ctr_green.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/shooter/ball_shooter.h"
#include "game/shooter/canon.h"
#include "game/shooter/prop_animation.h"

namespace zindra {

void Ctr_Green::AnimationHit(engine::GameObject& obj, const std::string& nameAnimation, bool loop) {
  PlayWithIdleAfter(obj, nameAnimation, loop, "idle");
}

void Ctr_Green::MeoRun(const std::string& KieuCd, bool loop) { AnimationHit(gameObject(), KieuCd, loop); }

void Ctr_Green::AnMeo_Win() { engine::Destroy(gameObject(), 1.0f); }

void Ctr_Green::LateUpdate() {
  const engine::GameObject* cannon = Canon::instance ? Canon::instance->canon.get() : nullptr;
  if (!cannon) return;
  const engine::Vec3 centre = cannon->transform().position();
  engine::Vec3 at = offset;
  // A cup on the offset's own side makes the product positive and mirrors x: with offset.x -1.05
  // and a cup 2 to the left, -2 * -1.05 = 2.1, so at.x becomes 1.05. Without a cup the offset
  // stands.
  if (const BallShooter* shooter = BallShooter::instance)
    if (const engine::GameObject* cup = shooter->nextCup.get(); cup && (cup->transform().position().x - centre.x) * offset.x > 0)
      at.x = -at.x;
  transform().SetPosition(centre + at);
  // It faces the cannon from either side.
  if (auto* animation = GetComponent<engine::SkeletonAnimation>(); animation && animation->flipX() != (at.x > 0))
    animation->SetFlipX(at.x > 0);
}

}  // namespace zindra
