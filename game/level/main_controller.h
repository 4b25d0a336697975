#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/level_config.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace zindra {

class Sphere;
class SphereController;

// The level controller of the game scene: the level's configuration, its chain
// controllers, and the per-level counters behind winning and losing.
// The rest of the level controller builds on this.
class MainController : public engine::Component {
 public:
  enum class Status { Playing = 0, Completed = 1 };

  static inline MainController* instance = nullptr;

  // The object the chain controllers are added to.
  engine::Ref<engine::GameObject> sphereControllersObject;
  // Element i drives path i.
  std::vector<engine::Ref<SphereController>> sphereControllers;
  int numPaths = 0;
  bool isWin = false;
  float lastShootTime = -1;
  float lastSuccessShootTime = -2;
  Status status = Status::Playing;
  std::shared_ptr<const Attacks> attacks;
  int numCompletePaths = 0;
  // Balls lost into a hole in this level.
  int numBallFallHoles = 0;
  // Set two seconds after the continue offer opened; arms the late loss.
  int overnomore = 0;
  int numContinuousExplode = 0;
  int level = 0;
  // When the last end-of-path bonus display finishes.
  float completeTime = 0;
  // The backward booster is running.
  bool isBackward = false;

  // Publishes the configuration to the chains, makes one chain controller per path on
  // `sphereControllersObject` (made here when unset) and resets the play state.
  void StartLevel(std::shared_ptr<const Attacks> config, int levelNumber = 0);

  // A ball other than a pusher or trace fell into a hole: the fifth opens the continue
  // offer, the eighth (at least two seconds later) ends the level.
  void IncreaseFallingHole();
  // Keeps the later of `t` and any earlier completion time.
  void SetCompleteTime(float t);
  // Path `pathIndex` is clear; the last one wins the level once the bonus display is over.
  void OnCompletePath(int pathIndex);
  // Balls on every path.
  int GetTotalBalls() const;
  // After every explosion, in this order.
  void GiveCompliment(const std::vector<Sphere*>& explodedBalls);
  void SpawnRandomItem(const std::vector<Sphere*>& explodedBalls);
  void BigExplode(const std::vector<Sphere*>& explodedBalls);
  void HitBoss2(const std::vector<Sphere*>& explodedBalls);
  // A bonus of `bonusScore` shown at `position`; the score rises when its flight arrives.
  void GiveCompliment(engine::Vec3 position, int bonusScore);
  // All chains roll back for Const::BACKWARD_TIME (BackwardADS: Const::BACKWARD_TIME_ADS).
  void Backward();
  void BackwardADS();
  // All chains stand still for Const::PAUSE_TIME, then until the board is quiet.
  void PauseByItem();
  // The result, once: the level is over, won when isWin.
  void OnComplete();

  // Where an exploded run is centred: its middle ball, or between the two middle ones.
  static engine::Vec3 MiddlePoint(const std::vector<Sphere*>& balls);

  void Awake() override;
  void OnDestroy() override;

 private:
  void RunBackward(float seconds);
  engine::Routine PauseRoutine();
};

// Starts a level's chains without the rest of the level flow: a score when the scene has
// none yet, and a "MainController" object that publishes `attacks` and makes one chain
// controller per path. The chains set up their paths and start spawning on the next frame,
// with balls from the scene's template holder (MonoUtils), which must exist by then.
MainController& StartChainLevel(engine::Scene& scene, std::shared_ptr<const Attacks> attacks, int level = 0);

}  // namespace zindra
