#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/core/ball_types.h"
#include "game/core/level_config.h"
#include "game/core/level_config_spawn.h"
#include "game/core/paths_waypoints.h"

// The chain of one path: its balls front to back, the spawner that plays the level's waves
// into it, the colour chooser, and what happens when the chain changes (matches, gaps,
// rolling back, pausing, clearing the path). The level makes one per path, all on one
// object, after it has published the level configuration in SphereController::attacks.

namespace zindra {

class Sphere;

class SphereController : public engine::Component {
 public:
  // The balls of this path: index 0 nearest the hole, the last nearest the entrance.
  // Consecutive entries need not be linked: a missing link is a gap between groups.
  std::vector<engine::Ref<Sphere>> spheres;
  // Which path of the level, 0 or 1.
  int index = 0;
  // Kept with the record; nothing reads it.
  engine::Ref<Sphere> sphereTester;
  // The level number, refreshed by the hole check (the warning sound starts at level 11).
  int levelsound = 0;
  // The colour chooser's memory: the colour it chose last and how long the run is. Like
  // soluongmauball and beginDelayTime they live for the whole run, across levels.
  static inline int lastSphere = 0;
  static inline int sameSpheres = 0;
  // The hole-warning smoke while it is shown.
  engine::Ref<engine::GameObject> smokeHole;
  // The controller created last.
  static inline SphereController* instance = nullptr;
  // How many balls of each normal colour are on the paths (hidden balls count their
  // concealed colour). One shared list for the level; the shooter offers only these.
  static inline std::vector<SphereType> currentTypes;
  // Kept with the record; nothing reads it.
  std::vector<SphereType> cTypes;
  std::vector<engine::Ref<Sphere>> listPushers;
  // Rainbow balls inserted into this path.
  std::vector<engine::Ref<Sphere>> listMultiColors;
  // The normal speed of this chain.
  float defaultSpeed = 0;
  // Kept with the record; nothing reads it.
  float leaderBeginSpeed = 0;
  // The level configuration, published by the level before it makes the controllers.
  static inline std::shared_ptr<const Attacks> attacks;
  // Every wave of this path has been spawned.
  bool completeSpawning = false;
  // A bomb for the shooter is due once the path is nearly empty.
  bool showbom = false;
  // Kept with the record; nothing sets or reads it.
  bool solveblack = false;
  // When the current wave wait began; shared by the controllers of the level.
  static inline float beginDelayTime = 0;
  // How many colours random colouring uses (the first N); set by each random wave. Zero
  // until the first random wave of the run: see ColourCount().
  static inline int soluongmauball = 0;
  // The front ball's remaining path length, to two decimals (the hole mouth reads it).
  float iskhoangcach = 0;
  // When the current slow-down window closes: heads made before it start fast.
  float endSlowDownTime = 0;
  // The next token also spawns a new group head, leaving a gap.
  bool KhoangCachBallRa = false;
  // The waypoint index that arms KhoangCachBallRa (from the last random wave).
  int KhoangCachBall = 0;
  // Shields left to drop.
  int soluongKhien = 0;
  int changeColorBallCounter = 0;
  int ballSpawned = 0;

  // Balls in this path right now.
  int Count() const { return static_cast<int>(spheres.size()); }
  // The entry at `i`, or null outside the list.
  Sphere* At(int i) const;
  // List index of the ball, or -1.
  int IndexOf(const Sphere* sphere) const;
  // This path's waypoints (empty when the level has no path object).
  const WaypointPath& Waypoints() const;

  // Straight-line distance from the entrance to the ball nearest it; 2^31 with no ball.
  float DistanceToLast() const;
  // The point `distance` along this path from `marker` on segment `pathMarker`, toward the
  // hole unless side is -1; `pathIndex` gets the segment of the result.
  std::optional<engine::Vec3> GetPosition(engine::Vec3 marker, int pathMarker, int side, float distance,
                                          int& pathIndex) const;

  // Set-up: the level's speed, background and path object, and the shield drops.
  void SetUp();

  // One ball at the entrance, appended to the list; as a new group head, or following the
  // last ball. No type: a colour from the colour chooser.
  Sphere* Spawn(bool isLeader, std::optional<BallType> type = std::nullopt);
  // A ball of a kind from the scene's templates, not placed on any path (for the shooter
  // and bosses). No type: one of the colours on the paths, or any colour when there is none.
  static Sphere* Spawn(std::optional<BallType> type);
  Sphere* SpawnRandom();
  // The colour chooser: the next random colour index, among the first ColourCount() colours
  // for chain balls and among all five for the concealed colour of hidden balls. Both walk
  // one sequence, and a forced change always changes the colour, so no run of one colour
  // passes attacks->maxSameBalls (unless only one colour is in use).
  static int GetNormalRandom();
  static int GetHiden();
  // Colours random colouring uses now: soluongmauball, or before the first random wave of the
  // run, the level's own idea of it (its first random wave's colour count, else one past the
  // highest colour its written waves name, else all five).
  static int ColourCount();

  static void Add2ListTypes(BallType type);
  static void RemoveFromListTypes(BallType type);
  // How many balls of `type` the counters hold (0 when there is no record).
  static int CountOf(BallType type);
  // Recolours a ball's record and its counters; the caller changes its look.
  static void ChangeSphereType(Sphere& sphere, BallType newType);

  // The spacing check, every 0.1 s from 10 s on.
  void IUpdateSpeed();
  float GetSlowDownTime() const;
  float GetSlowDownTimeBall() const;

  // A joining ball takes its place in the list.
  void Insert(Sphere& sphere, int index);
  // A ball left the chain (its onDestroyed).
  void OnSphereDestroyed(Sphere& sphere);
  // The match check after a join or after two groups met.
  void OnListSpheresChanged(Sphere& sphere, int minForExploding);
  // `balls` front to back.
  void ExplodeBalls(const std::vector<Sphere*>& balls);
  // The gap rule: the group ahead of the front-most gap stops, or rolls back when the balls
  // on both sides of the gap go together.
  void ArrangeSpheres(bool isExploding);
  void Reverse(Sphere& tail, bool isExploding);
  void DoReverse(Sphere& tail);
  void StopAll();
  void Resume();
  void BeginBackwarding();
  void EndBackwarding();
  void OnBombTouchSphere(Sphere& sphere);
  void RevealHiddenSphere(Sphere* sphere);
  void RevealConsoShpere(Sphere* sphere);
  void BreakIceSphere(Sphere* sphere);
  // The path-clear bonus: 1000 points every 2 units from the last ball to the hole.
  void GiveComplimentOnComplete(const Sphere& lastExpodeSphere);
  // The points of that bonus, from `position` on segment `pathIndex` to the hole.
  std::vector<engine::Vec3> CompletionBonusPoints(engine::Vec3 position, int pathIndex) const;
  // The hole warning, every 0.3 s from 2 s on.
  void IUpdateSmokeHole();

  // The run-wide statics back to a fresh run (for tests).
  static void ResetStaticsForTests();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine SpawnRoutine();
  engine::Routine ShieldRoutine();
  engine::Routine CompletionBonusRoutine(std::vector<engine::Vec3> points);
  std::vector<SpawnBall> RandomWaveTokens(const Attack& wave);
  // The kind a token asks for: no value for a colour from the chooser.
  static std::optional<BallType> TokenKind(const SpawnBall& token);
  void MakeColourChanging(Sphere& sphere, std::optional<BallType> kind);
  void StopGroup(Sphere& tail);
  void CompletePath(const Sphere* lastBall);
  // Entries whose ball was destroyed without leaving the chain properly.
  void DropDeadEntries();
};

}  // namespace zindra
