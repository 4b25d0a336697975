#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale of an object, relative to its parent.
// The game is flat: paths lie in the x-y plane and z only orders depth (toward the
// viewer is negative z), so rotation is a single angle about z.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s, s}; }

  // World space.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float degrees);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  // World directions of the local x and y axes.
  Vec3 right() const;
  Vec3 up() const;
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(float degrees) { localRotation_ += degrees; }

  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a descendant by a "a/b/c" path.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& other) const;

  // The local-to-world map, parents included: world x-y = m * local + t, world z =
  // tz + sz * local z.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, c) and (b, d)
    float tx = 0, ty = 0, tz = 0, sz = 1;
  };
  Affine WorldAffine() const;

 private:
  void DetachFromParent();

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
