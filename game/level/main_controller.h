#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/level_config.h"
#include "game/level/guide.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace zindra {

class CProgress;
class DialogController;
class Compliment;
class ProtectBossRing;
class Sphere;
class SphereController;

// The level controller of the game scene: starts the current level or a given one, runs
// its chains, keeps the per-level counters behind score,
// winning and losing, and saves the result.
class MainController : public engine::Component {
 public:
  enum class Status { Playing = 0, Completed = 1 };

  static inline MainController* instance = nullptr;
  // Back to the level map when the level cannot be played.
  static constexpr int kMapSceneIndex = 1;
  // lastItemTime before the level's first drop: no gap to wait for.
  static constexpr float kNoItemYet = -std::numeric_limits<float>::infinity();

  // The object the chain controllers are added to.
  engine::Ref<engine::GameObject> sphereControllersObject;
  // The score bar; ScoreNumber's bar when left unset.
  engine::Ref<CProgress> progress;
  // The compliment display; the scene's Compliment::instance when left unset.
  engine::Ref<Compliment> compliment;
  // Shows "Lv:" and the level number.
  engine::Ref<engine::Text> myLevel;
  // Set by the game scene: on its first frame the controller loads and starts the current
  // level (LevelController::GetCurrentLevel) from `levelsDir`, the installed levels when
  // empty. A level that cannot be loaded is logged, announced, and the map opens again.
  bool loadCurrentLevel = false;
  std::filesystem::path levelsDir;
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
  // Marks reached so far; at the end, the stars the level was won with.
  int numStars = 0;
  // Star gems dropped in sequence, 0..2.
  int stargem = 0;
  // Shots fired in this level: every new lastShootTime counts, whoever fires.
  int numShots = 0;
  // The final score, set when the result comes out.
  int resultScore = 0;
  // When the last end-of-path bonus display finishes.
  float completeTime = 0;
  // The backward booster is running.
  bool isBackward = false;
  // Item drops so far in this level (refused ones near the screen edge count too), and
  // the game time of the last one.
  int numItems = 0;
  float lastItemTime = kNoItemYet;
  // What the player took and spent in this level: items and star gems collected, boosters
  // used from the game screen's row.
  int numItemsCollected = 0;
  int numGemsCollected = 0;
  int numBoostersUsed = 0;
  // Where gem pick-ups fly to: the ruby balance.
  engine::Ref<engine::GameObject> gemTransforms;
  // Set once a beaten configurable boss has turned into its successor: a level transforms
  // its boss once.
  bool isSpawnedBossBienHinh = false;
  // The configurable boss now on the board, for what follows or aims at it; null before it
  // comes and once it is gone.
  engine::Ref<engine::GameObject> bossTarget;
  // The ring around the configurable boss while it is enabled.
  engine::Ref<ProtectBossRing> protectRingAvailable;
  // Hits the level's bosses took (a configurable boss's successor's included), whether the
  // boss's last form was beaten, and the shots its block character swallowed.
  int numBossHits = 0;
  bool bossBeaten = false;
  int numBlockedShots = 0;
  // The latest missile flying to the seed thrower.
  engine::Ref<engine::GameObject> missile;
  // After this long the level's configurable boss and block character come.
  static constexpr float kBossDelay = 4.3f;

  // Publishes the configuration to the chains, makes one chain controller per path on
  // `sphereControllersObject` (made here when unset), resets the play state, sets the
  // score bar's target, schedules the music, shows the first hint and counts the attempt.
  void StartLevel(std::shared_ptr<const Attacks> config, int levelNumber = 0);

  // Every shot: a shot after one that exploded nothing ends the series of explosions.
  void OnCannonShoot();
  void BreakContinuousExplode() { numContinuousExplode = 0; }
  // Creates what the level asks for: the "boss level" banner at once, the block character
  // and the configurable boss kBossDelay seconds later with the level's numbers in them.
  void SpawnBoss();
  // A boss was beaten: the level is won 1.5 seconds later, unless its result is out already.
  void OnWin();
  // The stars the level was won with; 0 until the result is out and after a loss.
  int StarsEarned() const { return resultGiven_ && isWin ? numStars : 0; }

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
  // A run all of the seed thrower's colour sends a missile from its middle to the boss.
  void HitBoss2(const std::vector<Sphere*>& explodedBalls);
  // A missile arrived: the boss, if still there, takes a hit, and the missile goes.
  void OnHitBoss2(engine::GameObject& arrived);
  // A bonus of `bonusScore` shown at `position`; the score rises when its flight arrives.
  // None once the result is out: the score it shows is final.
  void GiveCompliment(engine::Vec3 position, int bonusScore);
  // A gem taken at `position`: `amount` rubies credited (and saved) at once, so leaving the
  // level while it flies loses nothing; the flight to the balance only shows it arriving.
  void GiveBonusGem(engine::Vec3 position, int amount);
  // All chains roll back for Const::BACKWARD_TIME (BackwardADS: Const::BACKWARD_TIME_ADS).
  void Backward();
  void BackwardADS();
  // All chains stand still for Const::PAUSE_TIME, then until the board is quiet.
  void PauseByItem();
  // The level is over, won when isWin; asked again, nothing changes. The result (stars,
  // score, dialog, saved progress) comes once every bonus still flying to the score has
  // landed, so it shows the score the bar ends on.
  void OnComplete();
  bool HasResult() const { return resultGiven_; }

  // Where an exploded run is centred: its middle ball, or between the two middle ones.
  static engine::Vec3 MiddlePoint(const std::vector<Sphere*>& balls);
  // Whether the switch-balls hint opens at the start of `levelNumber`.
  static bool ShowsSwitchBallsHint(int levelNumber, bool bossTwoLevel, bool hintDone);
  // The one hint the start of `levelNumber` opens, if any: where the switch-balls hint
  // could open, the hint for something new the level holds, else the switch-balls hint
  // by its own rule.
  static std::optional<Guide::Type> StartHint(int levelNumber, const Attacks* level,
                                              const std::function<bool(Guide::Type)>& isDone);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  CProgress* Progress() const;
  int ReachedStars() const;
  // False when the explosion ends the bookkeeping early (a gem is due with nowhere to go).
  bool DropStarGem();
  void OnPreComplete();
  void OnBonusLanded();
  // Fixes the final stars and score, shows them and saves a win.
  void GiveResult();
  // The result dialog with this level's stars, score and outcome, when the scene has one.
  void ShowResultDialog();
  void OnBackKey();
  void ShowStartHint();
  // The level file is missing or broken: say so and go back to the map.
  void LeaveUnplayableLevel(const std::string& why);
  void RunBackward(float seconds);
  engine::Routine PauseRoutine();
  engine::Ref<DialogController> dialogs_;
  uint64_t backKeyToken_ = 0;
  float countedShootTime_ = -1;
  int bonusesInFlight_ = 0;
  bool resultGiven_ = false;
};

// Starts a given level: a score with its bar when the scene has none yet, and a
// "MainController" object that publishes `attacks` and makes one chain controller per path. The chains set up their paths and start spawning on the next frame,
// with balls from the scene's template holder (MonoUtils), which must exist by then.
MainController& StartChainLevel(engine::Scene& scene, std::shared_ptr<const Attacks> attacks, int level = 0);

}  // namespace zindra
