#pragma once

#include "engine/scene/component.h"
#include "engine/scene/templates.h"

namespace zindra {

// A homing rocket: it flies at the level's boss target, a little above its centre, and when
// it is removed leaves a cage (FollowBoss) around the boss for `delay` seconds. With no
// boss on the board it holds still, and it leaves no cage.
class Rocket : public engine::Component {
 public:
  // How far above the boss's centre the rocket aims.
  static constexpr float AIM_RAISE = 0.5f;

  float speed = 10;
  float delay = 3;
  engine::Template cageFX;

  void Update() override;
  void OnDestroy() override;
};

}  // namespace zindra
