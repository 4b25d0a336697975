#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zindra {

// Shows the look of a projectile's effect on balls (None, ChangeBallColor, AutoChangeColor,
// IceCover) and hides the others. The effect is set after the projectile is made (Init), so
// the look is chosen when the projectile starts and each time it is enabled again.
class BulletLook : public engine::Component {
 public:
  // By effect value; each child carries its picture and trail.
  std::array<engine::Ref<engine::GameObject>, 4> looks;

  void OnEnable() override;
  void Start() override;

 private:
  void Refresh();
};

}  // namespace zindra
