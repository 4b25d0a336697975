/*
 * Moves the cannon onto a pressed spot and raises BallShooter's istwodiem from press to release.
 */
#include "game/shooter/haidiem.h"

#include "engine/scene/game_object.h"
#include "game/shooter/ball_shooter.h"
#include "game/shooter/canon.h"

namespace zindra {

void haidiem::OnPointerDown() {
  const engine::Vec3 spot = transform().position();
  if (Canon::instance)
    if (engine::GameObject* cannon = Canon::instance->canon.get()) {
      engine::Transform& t = cannon->transform();
      t.SetPosition({spot.x, spot.y, t.position().z});
    }
  if (BallShooter* shooter = BallShooter::instance) {
    shooter->type = BallShooter::Type::Rotate;
    shooter->istwodiem = true;
  }
}

void haidiem::OnPointerUp() {
  // Only the flag is undone here: the aim type stays Rotate, and the cannon stays on the spot.
  if (BallShooter::instance) BallShooter::instance->istwodiem = false;
}

}  // namespace zindra
