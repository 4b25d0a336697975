/*
 * Handles a press on a touch spot: the cannon moves there, BallShooter switches to Rotate and the
 * spot is logged. No state is held until release, unlike in haidiem.
 */
#include "game/shooter/on_detect_circle.h"

#include <string>

#include "engine/core/log.h"
#include "game/shooter/ball_shooter.h"
#include "game/shooter/canon.h"

namespace zindra {

void OnDetectCircle::OnPointerDown() {
  const engine::Vec3 spot = transform().position();
  if (Canon::instance)
    if (engine::GameObject* cannon = Canon::instance->canon.get()) {
      engine::Transform& t = cannon->transform();
      t.SetPosition({spot.x, spot.y, t.position().z});
    }
  // The switch happens even when there was no cannon to move.
  if (BallShooter::instance) BallShooter::instance->type = BallShooter::Type::Rotate;
  engine::Log::Info("touch spot " + gameObject().name() + " at " + std::to_string(spot.x) + ", " +
                    std::to_string(spot.y));
}

}  // namespace zindra
