#pragma once

#include "engine/anim/animator.h"
#include "engine/scene/ref.h"
#include "game/core/sphere.h"

namespace zindra {

// The wheeled ball that closes every spawn wave and pushes its group. It never rolls: it
// turns to face along its path, and its wheels spin with the group's speed.
class Pusher : public Sphere {
 public:
  // The two wheel animators.
  engine::Ref<engine::Animator> anim1, anim2;

  using Sphere::UpdateRotation;
  void UpdateRotation(float speed) override;
  void Update() override;
};

}  // namespace zindra
