/*
 * Keeps a ball's place among its neighbours in two ways: leader and follower references that form
 * linked groups, and its index in the controller's list, which cutting a link leaves unchanged.
 * Speed, direction and push pass from a head down the follower links through OnHeadChanged. The
 * path queries hand positions and waypoint indices to the controller's path and fall back to
 * neutral answers without one.
 */
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/transform.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"

namespace zindra {

// Writes both ends of the new link but does not clear the old neighbour's reference to this ball.
// Passing null clears this side alone.
void Sphere::SetLeader(Sphere* b) {
  leader = b;
  if (b) b->follower = this;
}

void Sphere::SetFollower(Sphere* a) {
  follower = a;
  if (a) a->leader = this;
}

Sphere* Sphere::NewLeader() const {
  Sphere* l = leader.get();
  return l && l->type != Type::Hidden ? l : nullptr;
}

// A hidden ball or a pusher counts as no follower, so multicolour matching does not reach across
// it.
Sphere* Sphere::NewFollower() const {
  Sphere* f = follower.get();
  return f && f->type != Type::Hidden && f->type != Type::Pusher ? f : nullptr;
}

void Sphere::SetDirection(int value) {
  // Copying an unchanged direction down the chain must not fire the pusher's animation trigger
  // again.
  if (direction == value) return;
  direction = value;
  OnDirectionChanged();
}

const std::vector<engine::Ref<Sphere>>& Sphere::Spheres() const {
  // Static, so the returned reference stays valid when there is no controller.
  static const std::vector<engine::Ref<Sphere>> none;
  SphereController* c = controller.get();
  return c ? c->spheres : none;
}

int Sphere::IndexInList() const {
  SphereController* c = controller.get();
  return c ? c->IndexOf(this) : -1;
}

Sphere* Sphere::GetHead() { return GetHead(this); }

// Null gives null, and a ball without a leader is its own head. The links must not form a ring, or
// the walk would not end.
Sphere* Sphere::GetHead(Sphere* fromSphere) {
  Sphere* s = fromSphere;
  while (s && s->leader) s = s->leader.get();
  return s;
}

Sphere* Sphere::GetTail() { return GetTail(this); }

Sphere* Sphere::GetTail(Sphere* fromSphere) {
  Sphere* s = fromSphere;
  while (s && s->follower) s = s->follower.get();
  return s;
}

Sphere* Sphere::GetNext() const { return GetNext(IndexInList()); }

// Next means the lower index: 3 gives the ball at 2, while 0 and -1 give null.
Sphere* Sphere::GetNext(int index) const {
  SphereController* c = controller.get();
  return c && index >= 1 ? c->At(index - 1) : nullptr;
}

Sphere* Sphere::GetPrevious() const { return GetPrevious(IndexInList()); }

Sphere* Sphere::GetPrevious(int index) const {
  SphereController* c = controller.get();
  // An index of -1 has to be refused, since -1 + 1 would pick the first ball of the list.
  return c && index >= 0 ? c->At(index + 1) : nullptr;
}

void Sphere::CopyArgs(const Sphere& sphere) {
  speed = sphere.speed;
  speedBeforeBackwarding = sphere.speedBeforeBackwarding;
  SetDirection(sphere.direction);
  pushing = sphere.pushing;
}

void Sphere::OnHeadChanged() {
  // Starts at the follower, so this ball's own values must be final before the call.
  for (Sphere* s = follower.get(); s; s = s->follower.get()) s->CopyArgs(*this);
}

void Sphere::OnCut() {
  // The old follower becomes the head of the rest, whose own links stay intact.
  if (Sphere* f = follower.get()) f->leader.Reset();
  follower.Reset();
}

void Sphere::OnDirectionChanged() {
  if (type != Type::Pusher) return;
  engine::Transform* wheel = transform().Find("Wheel1");
  if (!wheel) return;
  if (auto* animator = wheel->gameObject().GetComponent<engine::Animator>())
    animator->SetTrigger(direction == 1 ? "forward" : "backward");
}

// Path geometry.

const WaypointPath* Sphere::Waypoints() const {
  SphereController* c = controller.get();
  if (!c) return nullptr;
  const WaypointPath& path = c->Waypoints();
  return path.empty() ? nullptr : &path;
}

engine::Vec3 Sphere::Destination() const {
  const WaypointPath* path = Waypoints();
  return path ? path->Destination(pathIndex, direction) : transform().position();
}

float Sphere::DistanceToIndex() const {
  const WaypointPath* path = Waypoints();
  return path ? path->DistanceToIndex(transform().position(), pathIndex) : 0.0f;
}

float Sphere::GetDistanceToBegin() const {
  const WaypointPath* path = Waypoints();
  return path ? path->DistanceToBegin(transform().position()) : 0.0f;
}

float Sphere::GetDistanceToEnd() const {
  const WaypointPath* path = Waypoints();
  // Only the waypoint index is passed, so two balls with the same pathIndex get the same distance.
  return path ? path->DistanceToEnd(pathIndex) : 0.0f;
}

float Sphere::GetDistance(const Sphere& a, const Sphere& b) const {
  const WaypointPath* path = Waypoints();
  return path ? path->GetDistance(a.transform().position(), a.pathIndex, b.transform().position(), b.pathIndex)
              : 0.0f;
}

std::optional<engine::Vec3> Sphere::GetPosition(const Sphere& marker, int side, float distance,
                                                int& outPathIndex) const {
  const WaypointPath* path = Waypoints();
  if (!path) return std::nullopt;
  return path->GetPosition(marker.transform().position(), marker.pathIndex, side, distance, outPathIndex);
}

// A neighbour already marked destroyed counts as gone even while its reference still resolves.
Sphere* Sphere::InChain(const engine::Ref<Sphere>& ball) {
  Sphere* s = ball.get();
  return s && s->status != Status::Destroyed ? s : nullptr;
}

engine::Transform* Sphere::ControllerTransform() const {
  SphereController* c = controller.get();
  return c ? &c->transform() : nullptr;
}

}  // namespace zindra
