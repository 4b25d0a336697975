#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/scene/component.h"

namespace engine {

// A trigger area on an object. While the collider is enabled and its object active it
// takes part in the running engine's physics world: every component of its object hears
// OnTriggerEnter/OnTriggerExit for the colliders it starts and stops overlapping, and
// pointer presses hit-test against it. The shape follows the object's world position
// and scale each fixed step.
class Collider : public Component {
 public:
  Collider();

  // The shape in world space as the transform stands now.
  virtual ColliderShape WorldShape() const = 0;

  const std::string& tag() const { return gameObject().tag(); }
  bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }
  // Creation order; contacts are dispatched in this order.
  uint64_t serial() const { return serial_; }

  // Registration with the world; final so a subclass cannot forget it.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  // Local `offset` taken to world space.
  Vec2 WorldCenter(Vec2 offset) const;

 private:
  static inline uint64_t lastSerial_ = 0;
  uint64_t serial_;
};

// Radius in the object's space; the world radius uses the larger of the scale's x and y.
class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius_ = 0.5f, Vec2 offset_ = {}) : radius(radius_), offset(offset_) {}
  ColliderShape WorldShape() const override;

  float radius;
  Vec2 offset;
};

// Size in the object's space. The box stays aligned with the world axes: scale stretches
// it, rotation moves its offset but does not turn it.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size_ = {1, 1}, Vec2 offset_ = {}) : size(size_), offset(offset_) {}
  ColliderShape WorldShape() const override;

  Vec2 size;
  Vec2 offset;
};

}  // namespace engine
