#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace zindra {

// Keeps an effect at a fixed offset from the ball it belongs to, every frame after the
// balls moved. When the ball is gone the effect stays where it last was.
class SphereFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 offset;

  void LateUpdate() override;
};

}  // namespace zindra
