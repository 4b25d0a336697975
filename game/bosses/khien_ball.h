#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zindra {

class SphereController;

// A shield dropped onto a path. A shot of the shield's colour (or any shot, once the shield
// is broken) destroys it; a shot of another colour breaks it. The ball decides (on contact
// with the "Shield" tag); the shield only carries its state.
class KhienBall : public engine::Component {
 public:
  // Shield1..Shield5 match the five ball colours.
  enum class Type : int32_t { Shield1 = 0, Shield2, Shield3, Shield4, Shield5, ShieldBroken };

  Type type = Type::Shield1;
  // The path it lies on.
  int index = 0;
  engine::Ref<SphereController> controller;
};

}  // namespace zindra
