#include "game/shooter/ball_shooter.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace zindra {

void BallShooter::SetUp(std::shared_ptr<const Attacks> level) {
  attacks = std::move(level);
  if (!attacks) return;
  type = attacks->shooterType;
  Cannon().SetPosition(attacks->cannonPosition);
}

void BallShooter::DeCanons(std::shared_ptr<const Attacks> level) {
  attacks = std::move(level);
  if (!attacks || !attacks->DeCanon) return;
  engine::Log::Error("DeCannonS");
  if (engine::Transform* shadow = Cannon().Find("CannonShadow")) shadow->gameObject().SetActive(false);
}

// The slots and their balls come with the rest of the shooter; until then nothing is loaded,
// so there is no ball to turn into a bomb and none to drop.
void BallShooter::CreateBomb() {}
void BallShooter::UpdateBalls() {}

void BallShooter::Awake() { instance = this; }

void BallShooter::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Transform& BallShooter::Cannon() const {
  engine::Transform* parent = transform().parent();
  return parent ? *parent : transform();
}

}  // namespace zindra
