#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zindra {

class SphereController;
class WaypointPath;

// A shield dropped onto a path. A shot of the shield's colour (or any shot, once the shield
// is broken) destroys it; a shot of another colour breaks it. The ball decides (on contact
// with the "Shield" tag); the shield carries its state and lies along its path.
class KhienBall : public engine::Component {
 public:
  // Shield1..Shield5 match the five ball colours.
  enum class Type : int32_t { Shield1 = 0, Shield2, Shield3, Shield4, Shield5, ShieldBroken };

  Type type = Type::Shield1;
  // The waypoint of its chain's path it was dropped on.
  int index = 0;
  // The chain whose path it lies on.
  engine::Ref<SphereController> controller;

  // The points of that path; null without a chain.
  const WaypointPath* waypoints() const;

  // Faces the next waypoint, so it lies along the path; on the last one there is no next
  // point and it keeps the way it faces.
  void Update() override;
};

}  // namespace zindra
