/*
 * Computes world position, rotation and scale from values stored relative to a parent, and
 * maintains the parent and child links. Nothing is cached: each world query walks up the parents,
 * so a change to a parent shows at once in its children. Setters of world values convert back
 * through the parent, and SetParent uses them to hold an object in place while its links change.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

Transform::Affine Transform::WorldAffine() const {
  // Most objects never turn; their sine and cosine are known.
  float cs = 1, sn = 0;
  if (localRotation_ != 0) {
    const float rad = localRotation_ * Mathf::Deg2Rad;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  Affine local;
  // Scale first, then rotation. With 90 degrees and scale (2, 1) this gives a = 0, b = -1, c = 2,
  // d = 0, so local (1, 0) lands on (0, 2).
  local.a = cs * localScale_.x;
  local.b = -sn * localScale_.y;
  local.c = sn * localScale_.x;
  local.d = cs * localScale_.y;
  local.tx = localPosition_.x;
  local.ty = localPosition_.y;
  local.tz = localPosition_.z;
  local.sz = localScale_.z;
  if (!parent_) return local;
  Affine p = parent_->WorldAffine();
  // The parent's map applied after the local one; swapping the factors would turn and scale in the
  // wrong space.
  Affine w;
  w.a = p.a * local.a + p.b * local.c;
  w.b = p.a * local.b + p.b * local.d;
  w.c = p.c * local.a + p.d * local.c;
  w.d = p.c * local.b + p.d * local.d;
  w.tx = p.a * local.tx + p.b * local.ty + p.tx;
  w.ty = p.c * local.tx + p.d * local.ty + p.ty;
  w.tz = p.tz + p.sz * local.tz;
  w.sz = p.sz * local.sz;
  return w;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  // The object's own rotation and scale do not move its origin: only its parents' map
  // does (the same sums WorldAffine makes, without this object's sine and cosine).
  const Affine p = parent_->WorldAffine();
  const Vec3 l = localPosition_;
  return {p.a * l.x + p.b * l.y + p.tx, p.c * l.x + p.d * l.y + p.ty, p.tz + p.sz * l.z};
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  Affine w = WorldAffine();
  return {w.a * p.x + w.b * p.y + w.tx, w.c * p.x + w.d * p.y + w.ty, w.tz + w.sz * p.z};
}

// Uses the summed angle alone, so scale and position have no effect and the length is kept. At 90
// degrees (1, 0, 0) becomes (0, 1, 0).
Vec3 Transform::TransformDirection(Vec3 dir) const {
  float rad = rotation() * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * dir.x - sn * dir.y, sn * dir.x + cs * dir.y, dir.z};
}

// Undoes the translation, then applies the inverse of the 2x2 matrix. A map squashed flat has no
// inverse and yields the zero vector; a uniform scale of 1e-7, for example, gives a determinant of
// 1e-14. A zero z scale yields z = 0.
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  Affine w = WorldAffine();
  float det = w.a * w.d - w.b * w.c;
  if (std::fabs(det) < 1e-12f) return {};
  float x = p.x - w.tx, y = p.y - w.ty;
  return {(w.d * x - w.b * y) / det, (-w.c * x + w.a * y) / det, w.sz != 0 ? (p.z - w.tz) / w.sz : 0.0f};
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// A plain sum of angles, not wrapped: 350 under a parent at 20 reads 370.
float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

// Under a parent at 30 degrees, a world angle of 90 is stored as 60.
void Transform::SetRotation(float degrees) {
  localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so under turned parents with uneven scale it
// differs from what WorldAffine does to a shape.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vec3 Transform::right() const { return TransformDirection({1, 0, 0}); }
Vec3 Transform::up() const { return TransformDirection({0, 1, 0}); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Refuse cycles: an object cannot become a child of its own descendant.
  if (parent && (parent == this || parent->IsChildOf(*this))) return;
  // The world values and the active state must be read before the links change, as they depend on
  // the old parents.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  owner_.TreeChanged();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Called a second time because the owner now hangs in another tree than at the first call.
  owner_.TreeChanged();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent of scale 2 becomes local 3. A zero parent scale cannot be
    // divided out, so that axis becomes 0.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes one name per step: "a/b" finds child a, then b below it. The first child with a matching
// name is followed with no backtracking, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the count excludes this object. Of three children, index 3 is
  // cut to 2, the end of the remaining two, which SetAsLastSibling relies on.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  owner_.TreeChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// An object counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

}  // namespace engine
