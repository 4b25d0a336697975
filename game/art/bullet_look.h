#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/level_config.h"

namespace zindra {

// Shows the look of a projectile's effect on balls (None, ChangeBallColor, AutoChangeColor,
// IceCover) and hides the others. A projectile is armed with its effect right after it is
// made, so the look follows each arming of the Bullet or Bullets on the same object, from
// the same frame on.
class BulletLook : public engine::Component {
 public:
  // By effect value; each child carries its picture and trail.
  std::array<engine::Ref<engine::GameObject>, 4> looks;

  void Awake() override;

 private:
  void Show(NEW_BULLET_TYPE effect);
};

}  // namespace zindra
