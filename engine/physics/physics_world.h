#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/uniform_grid.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider;
class GameObject;

// Trigger contacts between colliders. Each fixed step finds the overlapping pairs, diffs
// them against the previous step and then dispatches from that buffer: ends first, then
// begins, each in the colliders' creation order. Handlers may create, destroy, enable
// and disable anything; colliders that join during dispatch take part from the next step.
//
// An enter reaches a side only while both colliders still take part, so one that an
// earlier handler destroyed or disabled is news to nobody. Every enter is matched by at
// most one exit, delivered only to a side that heard the enter and is still enabled: when
// shapes part, both sides hear it; when one collider is disabled, its object deactivated
// or destroyed, only the other side does, at the next step. A collider destroyed before
// that step ends its contacts as it goes (end of frame), while it can still be named.
// Clear() drops every contact silently.
class PhysicsWorld {
 public:
  static constexpr float kDefaultCellSize = 1.0f;

  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step();
  void Clear();

  // Broadphase cell edge in world units; about the size of a typical collider is best.
  void SetCellSize(float size);
  float cellSize() const { return cellSize_; }

  // Enabled colliders containing `point`, topmost first: lowest world z (toward the
  // viewer), then newest. The pointers are for immediate use.
  std::vector<Collider*> OverlapPoint(Vec2 point) const;
  // Enabled colliders overlapping the circle, in creation order.
  std::vector<Collider*> OverlapCircle(Vec2 center, float radius) const;

  // Pairs in contact as of the last step, less those a collider leaving has ended since.
  size_t contactCount() const { return contacts_.size(); }

 private:
  friend class Collider;
  struct Member {
    Ref<Collider> collider;
    uint64_t serial;
  };
  struct Contact {
    uint64_t first, second;  // serials, first < second
    Ref<Collider> a, b;
    bool aEntered = false, bEntered = false;
    bool SameKey(const Contact& o) const { return first == o.first && second == o.second; }
    static bool ByKey(const Contact& x, const Contact& y) {
      return x.first != y.first ? x.first < y.first : x.second < y.second;
    }
    bool Involves(uint64_t serial) const { return first == serial || second == serial; }
  };

  void Add(Collider& collider);
  // The collider stops taking part; its contacts end at the next step.
  void Remove(Collider& collider);
  // The collider is going away: its ended contacts are told now, while it still exists.
  void EndContactsOfDestroyed(Collider& collider);

  void GatherBodies();
  void DispatchBegin(const Contact& contact);
  void DispatchEnd(const Contact& contact);
  Contact* FindContact(const Contact& key);
  template <class Query>
  std::vector<Collider*> Collect(Query&& matches) const;

  float cellSize_ = kDefaultCellSize;
  std::vector<Member> members_;  // by serial
  std::vector<Contact> contacts_;  // by (first, second)
  std::vector<Contact> pendingEnds_;

  // Per-step scratch, kept to avoid allocating each step.
  UniformGrid grid_;
  std::vector<GridBody> bodies_;
  std::vector<Collider*> bodyColliders_;
  std::vector<uint64_t> pairs_;
  std::vector<Contact> nextContacts_;
};

}  // namespace engine
