/*
 * Holds the exact geometry tests behind the physics world's contacts and queries, sorted by the
 * kinds of the two shapes.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool CircleCircle(const ColliderShape& a, const ColliderShape& b) {
  // Comparing squares saves a root: radii 1 and 2 at distance 3 give 9 < 9, so no overlap.
  float reach = a.radius + b.radius;
  return (a.center - b.center).SqrMagnitude() < reach * reach;
}

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
  return std::fabs(a.center.x - b.center.x) < a.halfExtents.x + b.halfExtents.x &&
         std::fabs(a.center.y - b.center.y) < a.halfExtents.y + b.halfExtents.y;
}

bool CircleBox(const ColliderShape& circle, const ColliderShape& box) {
  Vec2 lo = box.center - box.halfExtents, hi = box.center + box.halfExtents;
  // The box point closest to the circle's centre. A centre inside the box is its own nearest
  // point, so the distance is 0. The clamp needs lo <= hi, hence half extents must not be
  // negative.
  Vec2 nearest{std::clamp(circle.center.x, lo.x, hi.x), std::clamp(circle.center.y, lo.y, hi.y)};
  return (circle.center - nearest).SqrMagnitude() < circle.radius * circle.radius;
}

}  // namespace

Aabb ColliderShape::Bounds() const {
  Vec2 half = kind == Kind::Circle ? Vec2{radius, radius} : halfExtents;
  return {center - half, center + half};
}

bool ColliderShape::Contains(Vec2 p) const {
  if (kind == Kind::Circle) return (p - center).SqrMagnitude() <= radius * radius;
  return std::fabs(p.x - center.x) <= halfExtents.x && std::fabs(p.y - center.y) <= halfExtents.y;
}

bool Overlap(const ColliderShape& a, const ColliderShape& b) {
  using K = ColliderShape::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) return CircleCircle(a, b);
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
  return a.kind == K::Circle ? CircleBox(a, b) : CircleBox(b, a);
}

}  // namespace engine
