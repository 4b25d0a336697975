/*
 * Keeps a collider registered with the running engine's physics world while it is enabled, and
 * works out its world-space shape afresh from the transform on each call.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

Collider::Collider() : serial_(++lastSerial_) {}

void Collider::OnEnable() { Engine::Get().physics().Add(*this); }

void Collider::OnDisable() {
  // At shutdown the engine may go first, and then there is no world to leave.
  if (Engine::Exists()) Engine::Get().physics().Remove(*this);
}

void Collider::OnDestroy() {
  if (Engine::Exists()) Engine::Get().physics().EndContactsOfDestroyed(*this);
}

Vec2 Collider::WorldCenter(Vec2 offset) const {
  if (offset == Vec2{}) return transform().position().xy();
  return transform().TransformPoint(offset).xy();
}

ColliderShape CircleCollider::WorldShape() const {
  Vec3 scale = transform().lossyScale();
  // A circle stays a circle: radius 0.5 under scale (2, -3) becomes 1.5.
  float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
  return ColliderShape::Circle(WorldCenter(offset), std::fabs(radius) * grow);
}

ColliderShape BoxCollider::WorldShape() const {
  Vec3 scale = transform().lossyScale();
  Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  return ColliderShape::Box(WorldCenter(offset), half);
}

}  // namespace engine
