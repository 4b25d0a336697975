/*
 * Passes a touch by boss fire to the current shooter, if there is one.
 */
#include "game/shooter/cannon_main.h"

#include "engine/physics/collider.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {

void CannonMain::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Boss2Fire") && BallShooter::instance) BallShooter::instance->HitByFire(other.gameObject());
}

}  // namespace zindra
