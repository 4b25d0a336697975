/*
 * Keeps the enabled colliders and their contacts, and tells objects when an overlap starts or
 * stops. Step turns members into grid bodies, has the grid find pairs, compares them with the
 * stored contacts and only then calls handlers. Handlers can come back in through Add, Remove and
 * Clear, so the lists are put in their new state before any dispatch. Members and contacts stay
 * sorted by serial, which the binary searches and the merge in Step depend on.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

bool TakesPart(const Collider* c) { return c && c->isActiveAndEnabled(); }

bool IsFinite(const Aabb& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
         std::isfinite(box.max.y);
}

using TriggerCallback = void (Component::*)(Collider&);

// Every live component of the object hears it. Index loop: a handler may add components.
void Tell(GameObject& object, TriggerCallback callback, Collider& other) {
  const auto& components = object.components();
  // The count is fixed up front, so components added by a handler miss this call; the second test
  // covers a list that shrank.
  for (size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->isActiveAndEnabled()) (c->*callback)(other);
  }
}

}  // namespace

void PhysicsWorld::SetCellSize(float size) {
  // Written as a negation so that NaN is turned down too.
  if (!(size > 0) || !std::isfinite(size)) {
    Log::Warning("physics cell size must be a positive number, got " + std::to_string(size));
    return;
  }
  cellSize_ = size;
}

void PhysicsWorld::Add(Collider& collider) {
  // Finds the place by serial, so a collider enabled again returns to its old position rather than
  // the end.
  auto at = std::lower_bound(members_.begin(), members_.end(), collider.serial(),
                             [](const Member& m, uint64_t serial) { return m.serial < serial; });
  if (at != members_.end() && at->serial == collider.serial()) return;
  members_.insert(at, {Ref<Collider>(collider), collider.serial()});
}

void PhysicsWorld::Remove(Collider& collider) {
  const uint64_t serial = collider.serial();
  auto at = std::lower_bound(members_.begin(), members_.end(), serial,
                             [](const Member& m, uint64_t s) { return m.serial < s; });
  if (at != members_.end() && at->serial == serial) members_.erase(at);
  // The partition must be stable: the contacts that stay have to remain sorted for FindContact and
  // the next merge.
  auto leaving = std::stable_partition(contacts_.begin(), contacts_.end(),
                                       [serial](const Contact& c) { return !c.Involves(serial); });
  pendingEnds_.insert(pendingEnds_.end(), leaving, contacts_.end());
  contacts_.erase(leaving, contacts_.end());
}

void PhysicsWorld::EndContactsOfDestroyed(Collider& collider) {
  // Moves contacts still in contacts_ to pendingEnds_ first, so the search below also finds those
  // from an earlier disable.
  Remove(collider);
  const uint64_t serial = collider.serial();
  auto leaving = std::stable_partition(pendingEnds_.begin(), pendingEnds_.end(),
                                       [serial](const Contact& c) { return !c.Involves(serial); });
  // Taken out before dispatch, since a handler that disables a collider adds to pendingEnds_.
  std::vector<Contact> ended(leaving, pendingEnds_.end());
  pendingEnds_.erase(leaving, pendingEnds_.end());
  for (const Contact& contact : ended) DispatchEnd(contact);
}

void PhysicsWorld::Clear() {
  // Members stay registered, so pairs that still overlap begin anew at the next step.
  contacts_.clear();
  pendingEnds_.clear();
}

void PhysicsWorld::GatherBodies() {
  bodies_.clear();
  bodyColliders_.clear();
  for (const Member& m : members_) {
    Collider* c = m.collider.get();
    if (!TakesPart(c)) continue;
    GridBody body{c->WorldShape(), {}, &c->gameObject()};
    body.bounds = body.shape.Bounds();
    // A collider thrown to infinity (or NaN) by a bad transform simply touches nothing.
    if (!IsFinite(body.bounds)) continue;
    bodies_.push_back(body);
    // Both arrays grow together, in serial order, so an index from the grid fits either and a
    // lower index means an older collider.
    bodyColliders_.push_back(c);
  }
}

void PhysicsWorld::Step() {
  GatherBodies();
  grid_.FindPairs(bodies_, cellSize_, pairs_);
  nextContacts_.clear();
  for (uint64_t pair : pairs_) {
    // The high half is the lower index: 0x0000000200000005 means bodies 2 and 5.
    Collider* a = bodyColliders_[pair >> 32];
    Collider* b = bodyColliders_[pair & 0xffffffffu];
    nextContacts_.push_back({a->serial(), b->serial(), Ref<Collider>(a), Ref<Collider>(b)});
  }

  // Both lists are sorted by (first, second): one merge walk finds what began and ended.
  std::vector<Contact> ended = std::move(pendingEnds_);
  // A moved-from vector has no promised content, and handlers will add to this one during
  // dispatch.
  pendingEnds_.clear();
  std::vector<Contact> begun;
  // With old contacts (1,2), (2,3) and new ones (1,2), (1,5), the walk keeps (1,2), begins (1,5)
  // and leaves (2,3) over as ended.
  size_t o = 0;
  for (Contact& now : nextContacts_) {
    while (o < contacts_.size() && Contact::ByKey(contacts_[o], now)) ended.push_back(contacts_[o++]);
    if (o < contacts_.size() && contacts_[o].SameKey(now)) {
      // The flags travel with a lasting contact, or its sides would never hear the exit they are
      // owed.
      now.aEntered = contacts_[o].aEntered;
      now.bEntered = contacts_[o].bEntered;
      ++o;
    } else {
      begun.push_back(now);
    }
  }
  ended.insert(ended.end(), contacts_.begin() + static_cast<std::ptrdiff_t>(o), contacts_.end());
  // Pending ends arrive in the order of removal, so the joined list needs sorting.
  std::sort(ended.begin(), ended.end(), Contact::ByKey);
  // Swapped before dispatch, because FindContact and Remove must work on this step's contacts when
  // handlers run.
  std::swap(contacts_, nextContacts_);

  for (const Contact& contact : ended) DispatchEnd(contact);
  for (const Contact& contact : begun) DispatchBegin(contact);
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(const Contact& key) {
  auto at = std::lower_bound(contacts_.begin(), contacts_.end(), key, Contact::ByKey);
  if (at != contacts_.end() && at->SameKey(key)) return &*at;
  // An earlier handler may have disabled a collider and enabled it again, which leaves the contact
  // here. This list is not sorted, so it is scanned.
  for (Contact& c : pendingEnds_)
    if (c.SameKey(key)) return &c;
  return nullptr;
}

void PhysicsWorld::DispatchBegin(const Contact& contact) {
  // Each side is told only while both still take part (checked again after the first
  // side's handlers ran): a collider destroyed or disabled by an earlier handler is news
  // to nobody. The entered flag goes on the stored contact before the call, so the exit is
  // owed even if the handler disables this very collider.
  for (bool aSide : {true, false}) {
    Collider* a = contact.a.get();
    Collider* b = contact.b.get();
    if (!TakesPart(a) || !TakesPart(b)) return;
    // Looked up again for the second side, as the first side's handlers may have moved or dropped
    // the contact.
    Contact* stored = FindContact(contact);
    if (!stored) return;
    (aSide ? stored->aEntered : stored->bEntered) = true;
    Tell((aSide ? a : b)->gameObject(), &Component::OnTriggerEnter, aSide ? *b : *a);
  }
}

void PhysicsWorld::DispatchEnd(const Contact& contact) {
  Collider* a = contact.a.get();
  Collider* b = contact.b.get();
  // The listener must still take part, but the other collider need only exist; that is how a
  // disabled one's exit gets told.
  if (contact.aEntered && TakesPart(a) && b) Tell(a->gameObject(), &Component::OnTriggerExit, *b);
  if (contact.bEntered && TakesPart(b) && a) Tell(b->gameObject(), &Component::OnTriggerExit, *a);
}

template <class Query>
std::vector<Collider*> PhysicsWorld::Collect(Query&& matches) const {
  std::vector<Collider*> found;
  for (const Member& m : members_) {
    Collider* c = m.collider.get();
    // Uses the transform as it is now, not the shape of the last step.
    if (TakesPart(c) && matches(c->WorldShape())) found.push_back(c);
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point) const {
  std::vector<Collider*> found = Collect([point](const ColliderShape& s) { return s.Contains(point); });
  struct Ranked {
    float z;
    uint64_t serial;
    Collider* collider;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(found.size());
  for (Collider* c : found) ranked.push_back({c->transform().position().z, c->serial(), c});
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
    return x.z != y.z ? x.z < y.z : x.serial > y.serial;
  });
  for (size_t i = 0; i < ranked.size(); ++i) found[i] = ranked[i].collider;
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius) const {
  ColliderShape probe = ColliderShape::Circle(center, std::fabs(radius));
  return Collect([&probe](const ColliderShape& s) { return Overlap(probe, s); });
}

}  // namespace engine
