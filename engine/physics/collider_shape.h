#pragma once

#include "engine/core/math.h"

namespace engine {

// Axis-aligned bounds in world units.
struct Aabb {
  Vec2 min, max;
  // Touching counts, so the grid never drops a pair the exact test would keep. Plain `&`:
  // no branches, as the broadphase evaluates this on coin-flip data.
  bool Touches(const Aabb& o) const {
    return (min.x <= o.max.x) & (o.min.x <= max.x) & (min.y <= o.max.y) & (o.min.y <= max.y);
  }
};

// A collider's world-space shape for one step: a circle, or a box whose sides run along
// the world axes.
struct ColliderShape {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vec2 center;
  float radius = 0;   // circles
  Vec2 halfExtents;   // boxes

  static ColliderShape Circle(Vec2 center, float radius) { return {Kind::Circle, center, radius, {}}; }
  static ColliderShape Box(Vec2 center, Vec2 halfExtents) { return {Kind::Box, center, 0, halfExtents}; }

  Aabb Bounds() const;
  // Points on the outline count as inside, so a tap on the rim hits.
  bool Contains(Vec2 point) const;
};

// Shapes overlap when they share some area; shapes that only touch do not.
bool Overlap(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
