#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/core/ball_types.h"
#include "game/core/paths_waypoints.h"

// One ball: in a shooter slot, in flight, sliding into a chain, or rolling along a path as
// part of a chain. Balls that touch along the path form a group linked by leader (the ball
// ahead, toward the hole) and follower (the ball behind). Only a group's head travels along
// the path at the group's speed; every other ball sits one diameter behind its leader, so
// the chain controller drives its balls front to back each frame.

namespace engine {
class Collider;
}

namespace zindra {

class SphereController;

class Sphere : public engine::Component, public BallConstants {
 public:
  using Type = BallType;
  using Status = BallStatus;

  // Two balls touching along the path, and room for one ball between two.
  static constexpr float DIAMETER = 2 * RADIUS;
  static constexpr float ROOM_FOR_ONE = 4 * RADIUS;
  // A shot touching a ball this close to the entrance is lost.
  static constexpr float ENTRANCE_GUARD = 0.65f;
  // A freshly spawned head rolls in this fast while the spawner's slow-down window is open.
  static constexpr float ENTRY_SPEED = 5.0f;

  // --- The record -------------------------------------------------------------------
  // Axis of the rolling rotation, recomputed before each use.
  engine::Vec3 rotateAxis;
  // Smoothing state of the joining slide.
  engine::Vec3 velocity;
  float beginJointTime = 0;
  // On a head: the group is pushed forward to open room for an inserted ball, from the
  // insertion until the join completes. Copied down the group.
  bool pushing = false;
  bool needBackwarding = false;
  bool isFallingHole = false;
  // On a head: GameState::pauseGame as seen this frame.
  bool isPausing = false;
  // The pusher a flying ball is passing through, until that contact ends.
  engine::Ref<Sphere> touchedPusher;
  float speedBeforeBackwarding = 0;
  engine::Ref<engine::GameObject> shadow;
  engine::Ref<engine::GameObject> iceCover, protectCover;
  // Number ball: shown while its closing display runs.
  engine::Ref<engine::GameObject> Effect;
  Status status = Status::Moving;
  Type type = Type::Sphere1;
  // Units per second; meaningful on group heads, copied down the group.
  float speed = 0;
  engine::Ref<engine::GameObject> trail;
  BallBoosterType ballBoosterType = BallBoosterType::Rain;
  // The segment of the path the ball lies on.
  int pathIndex = 0;
  // Unit direction of a shot.
  engine::Vec3 flyingDirection;
  // While joining: the balls ahead of and behind the slot being opened (either may be none).
  engine::Ref<Sphere> jointLeader, jointFollower;
  engine::Ref<SphereController> controller;
  bool willExplode = false;
  // The colour a colour-change shot paints with.
  int colorIndex = 0;
  // The true colour of a hidden ball.
  Type hiddenType = Type::Sphere1;
  // Cover layers left; 0 is none.
  int iceLayer = 0, protectLayer = 0;
  // The ball left its chain (the controller subscribes).
  engine::Event<Sphere&> onDestroyed;
  bool slomotion = false;
  // Number ball display: asked to open, open, closing.
  bool So = false, Isso = false, CloseSo = false;
  // The speed a new head settles to: its chain's normal speed.
  std::optional<float> tweeningTo;
  // The links; keep them consistent through SetLeader/SetFollower.
  engine::Ref<Sphere> leader, follower;
  // +1 toward the hole, -1 toward the entrance; change it through SetDirection.
  int direction = 1;
  // Hits by thunder projectiles, shared by every ball for the whole run.
  static inline int soluongbang = 0;
  bool isAutoChangingColor = false;

  // How far the ball has rolled: accumulated rotation about the x and y axes in degrees
  // (wrapped to [0, 360)). The transform only turns about z, so the ball's look reads
  // this to roll its surface.
  engine::Vec3 rollAngles;

  // --- Links ------------------------------------------------------------------------
  Sphere* Leader() const { return leader.get(); }
  Sphere* Follower() const { return follower.get(); }
  // Also sets b's follower to this ball. The old leader's back link is the caller's.
  void SetLeader(Sphere* b);
  // Also sets a's leader to this ball. The old follower's back link is the caller's.
  void SetFollower(Sphere* a);
  // The ball ahead unless it is hidden.
  Sphere* NewLeader() const;
  // The ball behind unless it is hidden or a pusher.
  Sphere* NewFollower() const;
  bool IsHeader() const { return !leader; }
  int Direction() const { return direction; }
  // Storing a different value tells the pusher's wheels.
  void SetDirection(int value);
  // The chain's list, front to back; empty without a controller.
  const std::vector<engine::Ref<Sphere>>& Spheres() const;
  // This ball's index in its chain's list, or -1.
  int IndexInList() const;

  Sphere* GetHead();
  static Sphere* GetHead(Sphere* fromSphere);
  Sphere* GetTail();
  static Sphere* GetTail(Sphere* fromSphere);
  // List neighbours: toward the hole (index - 1) and toward the entrance (index + 1).
  Sphere* GetNext() const;
  Sphere* GetNext(int index) const;
  Sphere* GetPrevious() const;
  Sphere* GetPrevious(int index) const;

  // Takes speed, speedBeforeBackwarding, direction and pushing from `sphere`.
  void CopyArgs(const Sphere& sphere);
  // On a head whose speed, direction or pushing changed: every ball behind copies it.
  void OnHeadChanged();
  // Detaches the follower.
  void OnCut();
  void OnDirectionChanged();

  // --- Path geometry ----------------------------------------------------------------
  // The controller's waypoints, or null without a controller or path.
  const WaypointPath* Waypoints() const;
  // The waypoint the ball heads for.
  engine::Vec3 Destination() const;
  float DistanceToIndex() const;
  float GetDistanceToBegin() const;
  float GetDistanceToEnd() const;
  // Path distance from a forward to b (b nearer the hole).
  float GetDistance(const Sphere& a, const Sphere& b) const;
  // The point `distance` from `marker` along the path, toward the hole unless side is -1;
  // `outPathIndex` receives its segment.
  std::optional<engine::Vec3> GetPosition(const Sphere& marker, int side, float distance, int& outPathIndex) const;

  // --- Life -------------------------------------------------------------------------
  // Joins a chain: stores the controller and puts the ball on the entrance.
  void Init(SphereController& owner);
  void Move();
  void Fly();
  void BeginJoining();
  // Set a head's speed; a new head keeps its settle speed once the slow-down window closed.
  void SetSpeed(float s);
  // Seconds left in the chain's slow-down window.
  float GetRemainingTime() const;
  void BeginBackwarding();
  void EndBackwarding();
  // Cuts the group ahead of the slot off and pushes it to make room.
  void PushHeadToJoin();

  // One frame of chain driving, called by the controller in list order (and by a trace on
  // itself).
  void MyUpdate();
  // Moves a head along its path; false when it fell into the hole.
  bool UpdateLeaderPosition(float speed);
  // A roll back that reached the path's start without meeting the group behind ends there.
  void EndRollBackAtTheStart();
  void CalculateRotateAxis();
  // Rolling along the path.
  virtual void UpdateRotation(float speed);
  // Spinning off the path, by a direction of travel.
  void UpdateRotation(engine::Vec3 velocity, float speed);

  // --- Matching and removal ---------------------------------------------------------
  // The run of this ball's exact type around it, front to back; empty for a creature.
  std::vector<Sphere*> GetTheSames();
  // The longest run a rainbow ball completes on either side; none with no neighbours.
  std::optional<std::vector<Sphere*>> GetTheSamesOfMultiColor();
  // Up to `radius` balls ahead (nearest first), this ball, up to `radius` behind (stopping
  // at a pusher).
  std::vector<Sphere*> GetAroundSpheres(int radius);
  // Removed with the explosion of `sphere`'s colour (usually its own).
  void Explode(const Sphere& sphere);
  // Removed with the plain explosion.
  void Explode2();
  // Leaves the chain: unlinked, counted into the hole if it fell there, shrunk away when
  // exploding, destroyed at once otherwise. Does nothing for a ball already destroyed.
  void MyDestroy();
  // Cuts the links to both neighbours, keeping the ball's own.
  void OnRemove();
  // A shot consumed by something other than a chain.
  void OnEndFlying();
  void PhaBong();
  void DestroyShadow();
  void AddIceCover();
  void BreakIce();
  void BreakProtect();
  // Number ball: show the number.
  void Open();

  // --- Colour changes and spacing (driven by the spawner) -----------------------------
  // From `rate` seconds on, every `rate` seconds, a random colour.
  void AutoChangeColor(float rate);
  void RandomColor();
  // Arms the spawner's spacing trigger when on the spacing waypoint.
  void PathIndex();

  // --- Engine steps -----------------------------------------------------------------
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  // The chain's object, that balls and their covers are parented to; null without one.
  engine::Transform* ControllerTransform() const;

 private:
  // The ball, unless it is gone or already out of the chain (an exploding ball still shows
  // for a while after it left).
  static Sphere* InChain(const engine::Ref<Sphere>& ball);

  void UpdateJoining();
  void CompleteJoining(std::optional<engine::Vec3> target);
  // Turns the ball by a world-space rotation (Euler degrees about x and y).
  void Roll(engine::Vec3 eulerDegrees);
  // Places shadow and covers by the ball.
  void PlaceAttachments();
  void UpdateNumberDisplay();
  void UpdateNumberEffect();

  // Contacts.
  void OnSphereContact(Sphere& other);
  void OnShotHitsChain(Sphere& other);
  void InsertNextTo(Sphere& other);
  void OnHeadMeetsGroupAhead(Sphere& other);
  void OnJoinerTouches(Sphere& other);
  void OnProjectileContact(engine::Collider& other);
  void OnShieldContact(engine::Collider& other);
  // A shot that ends on something that is not a chain: gone with its own explosion.
  void LoseShot();

  // Covers.
  void AddLayer(bool ice);
  void RemoveLayer(bool ice);
  void ShowCover(bool ice);

  void PlaySkeleton(const char* name, bool loop);

  float openEndsAt_ = -1;
  float closeEndsAt_ = -1;
  float effectHideAt_ = -1;
};

// Which slot of a chain ball a shot goes into.
enum class InsertSide { Front, Back };
// The nearer slot wins, unless the two are about as near (squared distances within a factor
// 1.5) and the other lies clearly more along the flight (angle under two thirds).
InsertSide ChooseInsertSide(engine::Vec3 shot, engine::Vec3 flyingDirection, engine::Vec3 front, engine::Vec3 back);

}  // namespace zindra
