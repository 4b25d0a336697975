/*
 * Moves groups of balls along the path and takes a shot ball into the chain. A head steps along
 * the waypoints at its own speed, while a ball with a leader is placed one DIAMETER behind it, so
 * leaders should update first for the spacing to be current. A joining ball glides towards its
 * slot until there is room, and CompleteJoining then links it in. Changes to speed, direction or
 * push are made on a head and spread with OnHeadChanged.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/renderer_component.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {

using engine::Time;
using engine::Vec3;

namespace {

// The result of fmod keeps the sign of its input, so -30 needs the added turn to become 330.
float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

void Sphere::Init(SphereController& owner) {
  controller = &owner;
  pathIndex = 0;
  if (const WaypointPath* path = Waypoints()) transform().SetPosition((*path)[0]);
}

void Sphere::Move() { status = Status::Moving; }

void Sphere::Fly() {
  status = Status::Flying;
  GameState::BeginFlying();
  transform().SetParent(nullptr);
  if (type == Type::Bomb)
    if (auto* renderer = gameObject().GetComponentInChildren<engine::RendererComponent>()) renderer->sortingOrder = 1;
}

void Sphere::BeginJoining() {
  status = Status::Joining;
  GameState::BeginJoining();
}

// Stops value tweens on the object first, so a running one cannot overwrite the new speed. Unless
// the ball is pushing, a set tweeningTo replaces s once no slow-down time remains. Followers learn
// of the change only through OnHeadChanged.
void Sphere::SetSpeed(float s) {
  engine::Tween::StopValueTweens(gameObject());
  if (!pushing && tweeningTo)
    speed = (s == *tweeningTo || GetRemainingTime() <= 0) ? *tweeningTo : s;
  else
    speed = s;
}

float Sphere::GetRemainingTime() const {
  SphereController* c = controller.get();
  return c ? std::max(0.0f, c->endSlowDownTime - Time::time) : 0.0f;
}

void Sphere::BeginBackwarding() {
  // Must be saved before the speed is overwritten; OnHeadChanged then copies it to the followers
  // too.
  speedBeforeBackwarding = speed;
  speed = BACKWARD_SPEED;
  SetDirection(-1);
  OnHeadChanged();
}

void Sphere::EndBackwarding() {
  if (MainController::instance) MainController::instance->isBackward = false;
  SphereController* c = controller.get();
  // The saved speed serves only as a flag: a group that was moving resumes at defaultSpeed, and
  // one that stood still stays at 0.
  speed = speedBeforeBackwarding != 0 && c ? c->defaultSpeed : 0.0f;
  SetDirection(1);
  OnHeadChanged();
}

void Sphere::PushHeadToJoin() {
  Sphere* ahead = InChain(jointLeader);
  if (!ahead) return;
  Sphere* head = ahead->GetHead();
  head->pushing = true;
  head->speed += PUSH_SPEED;
  // The cut comes before OnHeadChanged so that the push reaches only the group ahead, which then
  // draws away and opens the gap. CompleteJoining takes PUSH_SPEED off again.
  ahead->OnCut();
  head->OnHeadChanged();
}

void Sphere::MyUpdate() {
  switch (status) {
    case Status::Moving: {
      // A ball with a leader needs no pause test: its place depends only on the leader, which
      // stands still with its head.
      if (Sphere* ahead = leader.get()) {
        if (auto p = GetPosition(*ahead, -1, DIAMETER, pathIndex)) {
          transform().SetPosition(*p);
          UpdateRotation(speed);
        }
        return;
      }
      isPausing = GameState::pauseGame;
      if (isPausing) return;
      // False means the ball reached the end of the path and destroyed itself, so nothing more is
      // done with it.
      if (!UpdateLeaderPosition(speed)) return;
      UpdateRotation(speed);
      // A head that came in fast settles to the chain's speed at 1 unit/s per second. The
      // trace marker keeps its own speed.
      SphereController* c = controller.get();
      if (c && type != Type::Trace && direction == 1 && !pushing && speed > c->defaultSpeed) {
        speed = std::max(c->defaultSpeed, speed - Time::deltaTime);
        OnHeadChanged();
      }
      return;
    }
    case Status::Joining:
      UpdateJoining();
      return;
    default:
      return;
  }
}

bool Sphere::UpdateLeaderPosition(float moveSpeed) {
  const WaypointPath* path = Waypoints();
  if (!path) return true;
  const WaypointPath& wp = *path;
  const int count = wp.Count();
  float step = Time::deltaTime * moveSpeed;
  float d = Vec3::Distance(transform().position(), Destination());
  if (step > d) {
    // Past the destination waypoint: skip every segment the rest of the step covers.
    int i = pathIndex + direction;
    float rest = step - d;
    // From pathIndex 0 going forward, with step 5, d 1 and segments of length 2, rest falls from 4
    // to 2 at i = 1 and to 0 at i = 2, so pathIndex becomes 2. The stop at count - 2 keeps one
    // long frame from skipping the last segment.
    while (i >= 1 && i < count - 1) {
      rest -= wp.SegmentLength(i);
      if (rest <= 0 || i == count - 2) break;
      i += direction;
    }
    pathIndex = i;
  }
  if (pathIndex >= count - 1) {
    isFallingHole = true;
    MyDestroy();
    return false;
  }
  // A backward step past waypoint 0 leaves -1 here.
  if (pathIndex < 0) pathIndex = 0;
  Vec3 toward = Destination() - transform().position();
  if (direction == -1 && pathIndex == 0 && speed == REVERSE_SPEED && toward.Magnitude() <= step) {
    EndRollBackAtTheStart();
    return true;
  }
  // A ball already on its destination has no direction to normalise and stays put for this frame.
  Vec3 unit = toward.Magnitude() < 1e-5f ? Vec3{} : toward.Normalized();
  transform().Translate(unit * step);
  return true;
}

// A roll back goes to meet the group behind and ends when it touches it. One that reaches
// the start of the path has gone past that group without a touch (balls left overlapping
// by an earlier fault): it ends there, or the board would stay busy and the cannon idle
// for the rest of the level.
void Sphere::EndRollBackAtTheStart() {
  transform().SetPosition(Destination());
  SphereController* c = controller.get();
  speed = c ? c->defaultSpeed : 0.0f;
  SetDirection(1);
  OnHeadChanged();
  GameState::EndReversing();
}

void Sphere::UpdateJoining() {
  Sphere* ahead = InChain(jointLeader);
  Sphere* behind = InChain(jointFollower);
  std::optional<Vec3> target;
  // The ball behind decides the slot when there is one. With both neighbours gone the join is
  // abandoned, and EndJoining still has to be called to match BeginJoining.
  if (behind)
    target = GetPosition(*behind, behind->direction, DIAMETER, pathIndex);
  else if (ahead)
    target = GetPosition(*ahead, -ahead->direction, RADIUS, pathIndex);
  if (!target) {
    MyDestroy();
    GameState::EndJoining();
    return;
  }
  transform().SetPosition(Vec3::SmoothDamp(transform().position(), *target, velocity, JOIN_TIME, Time::deltaTime));

  const bool slid = Time::time - beginJointTime > JOIN_TIME;
  // With one neighbour, time alone ends the join; with two, only the width of the gap counts.
  const bool complete = (!behind && slid) || (!ahead && slid) || (ahead && behind && GetDistance(*behind, *ahead) >= ROOM_FOR_ONE);
  if (complete) CompleteJoining(target);
}

void Sphere::CompleteJoining(std::optional<Vec3> target) {
  Sphere* ahead = InChain(jointLeader);
  Sphere* behind = InChain(jointFollower);
  SetLeader(ahead);
  if (!ahead) {
    transform().SetPosition(*target);
    // Without a ball ahead there must be one behind, because UpdateJoining gives up when both are
    // missing.
    CopyArgs(*behind);
  }
  if (behind) behind->SetLeader(this);
  if (ahead) {
    // The group ahead drops its push; it goes on at the faster of its own and the rear's speed.
    float s = ahead->speed - PUSH_SPEED;
    // If the group ahead is left with speed 1 after the push and the rear has 2, the joined chain
    // goes on at 2. Both links are already set, so OnHeadChanged from the head reaches the rear as
    // well.
    if (behind && behind->speed > s) s = behind->speed;
    Sphere* head = GetHead();
    head->speed = s;
    head->pushing = false;
    head->OnHeadChanged();
  }
  GameState::EndJoining();
  status = Status::Moving;
  if (engine::Transform* parent = ControllerTransform()) {
    // Undoes the detaching done in Fly.
    transform().SetParent(parent);
    if (engine::GameObject* s = shadow.get()) s->transform().SetParent(parent);
  }
  if (SphereController* c = controller.get()) c->OnListSpheresChanged(*this, 3);
}

// Rolling.

void Sphere::Roll(Vec3 eulerDegrees) {
  rollAngles = {WrapDegrees(rollAngles.x + eulerDegrees.x), WrapDegrees(rollAngles.y + eulerDegrees.y), 0};
}

void Sphere::CalculateRotateAxis() {
  const WaypointPath* path = Waypoints();
  const int next = pathIndex + direction;
  // At either end of the path there is no next waypoint, and the previous axis stays in use.
  if (!path || pathIndex < 0 || next < 0 || pathIndex >= path->Count() || next >= path->Count()) return;
  engine::Vec2 v = ((*path)[next] - (*path)[pathIndex]).xy();
  float length = v.Magnitude();
  // The axis is the travel direction turned by 90 degrees: travel along (1, 0) gives (0, 1, 0).
  // Coinciding waypoints give a zero axis and so no roll.
  rotateAxis = length <= 1e-5f ? Vec3{} : Vec3{-v.y / length, v.x / length, 0};
}

void Sphere::UpdateRotation(float rollSpeed) {
  if (type == Type::Trace || type == Type::Convat || type == Type::Conso || GameState::pauseGame) return;
  CalculateRotateAxis();
  Vec3 turn = rotateAxis * (-160.0f * Time::deltaTime * rollSpeed);
  Roll(turn);
}

// Takes the axis from a given direction instead of the path, for balls that are not on it yet.
void Sphere::UpdateRotation(Vec3 travel, float spinSpeed) {
  if (type == Type::Pusher || type == Type::Bomb || type == Type::Trace || type == Type::Convat ||
      type == Type::Conso)
    return;
  float length = travel.xy().Magnitude();
  rotateAxis = length <= 1e-5f ? Vec3{} : Vec3{-travel.y / length, travel.x / length, 0};
  Vec3 turn = rotateAxis * (-spinSpeed * Time::deltaTime);
  Roll(turn);
}

}  // namespace zindra
