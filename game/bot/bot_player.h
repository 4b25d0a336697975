#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/collider_shape.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/ball_types.h"

namespace engine {
class Scene;
}

namespace zindra {

class BallShooter;
class Sphere;

// Plays a level the way a quick, careful player does: once the cannon is ready and no
// dialog is open, it looks along straight lines from the cannon for the chain ball a shot
// would touch first, prefers a shot that completes a run of three or more of the loaded
// colour, then one that makes a pair, swaps when the next ball has the better shot, and
// otherwise picks up an item on the field when no chain ball stands in the way, or throws the
// ball off the field rather than feed the chain near its hole. When a chain comes close to
// its hole it spends a booster it owns, as a careful player would: backward when a head is
// about to fall in, a bomb for the ball nearest the hole, a rain on a crowded board; one
// booster every kBoosterPause seconds at most, and never one it would have to buy. At most
// one action every kReactionTime seconds; its choices depend only on the board and its seed.
// It acts as a finger does: a one-frame tap through the engine's input, on the field to
// fire and on the cannon to swap, never on the interface or off the screen.
// A boss on the field (a configurable one, or a travelling one where a ball hurts it) is
// worth a shot whenever the chains are not pressing:
// the bot leads it as it moves and takes a hit on it over anything but completing a run;
// with a chain near its hole it shoots the chain first. A block character only swallows
// shots, so the bot never sends a ball its way, nor through the boss's ring (which takes
// a shot passing out of it), into a standing obstacle or into a path shield of another
// colour. A boss on stands is aimed at the same way, where it stands; against the seed
// thrower, which no ball touches, the bot prefers runs of the colour that hurts it. An
// armed flower shot counts as an item (it loads a bomb), and the bot never taps a
// two-point spot, which would move the cannon instead of firing. Offered to continue, it
// gives up, unless it was asked to watch videos: then it watches one video to the end
// when one is ready (or on its way), once a level.
class BotPlayer : public engine::Component {
 public:
  static constexpr float kReactionTime = 0.35f;
  // How long it waits at the continue offer for a video on its way, in unscaled seconds.
  static constexpr float kVideoWait = 5;
  // A shot touches a chain ball when their centres come this close.
  static constexpr float kTouchDistance = 0.52f;
  // Length of one step when walking a shot's line.
  static constexpr float kLineStep = 0.1f;
  // Half the play field; a line past it has left the screen.
  static constexpr float kFieldHalfWidth = 3.6f, kFieldHalfHeight = 6.4f;
  // Path length before the hole inside which a useless insertion is dangerous.
  static constexpr float kDangerZone = 3.0f;
  // What picking up an item is worth against the values of chain shots: more than making a
  // pair, less than completing a run.
  static constexpr float kItemValue = 50;
  // Path length before the hole at which a head is about to fall in.
  static constexpr float kLastMoment = 1.5f;
  // A board with this many balls is crowded enough for a rain of bombs.
  static constexpr int kCrowdedBoard = 40;
  static constexpr float kBoosterPause = 6.0f;
  // A tap on the field stays at least this far from the cannon's centre, off its touch area.
  static constexpr float kNearestTouch = 1.0f;
  // A hit on the boss: less than completing a run, more than making a pair; while a chain
  // is near its hole, less than any useful chain shot.
  static constexpr float kBossValue = 70;
  static constexpr float kPressedBossValue = 15;

  // Seeds the generator that breaks ties and picks throw-away directions.
  void SetSeed(uint64_t seed) { random_.Seed(seed); }
  // Watch a video to continue a lost level (off by default: runs stay free of ads).
  bool watchesVideos = false;
  int shotsFired() const { return shotsFired_; }

  void Update() override;

 private:
  struct Ball {
    Sphere* sphere;
    engine::Vec3 position;
    engine::Vec3 velocity;
  };
  struct Shot {
    engine::Vec3 target;
    float value;
  };
  // A boss or block character that takes the shots touching it.
  struct Boss {
    engine::Vec3 position;
    engine::Vec3 velocity;
    // Centre distance at which a shot touches it.
    float reach;
    bool isBoss;
    // It slides over the shooter (1) or over the shooter's mirror image (-1), or neither (0).
    float follows;
  };
  // The first boss a shot touches, and how far the shot has flown then.
  struct BossTouch {
    const Boss* boss;
    float travelled;
  };
  // What takes a shot before it reaches the chains: the boss's ring (as the shot leaves
  // it), a standing obstacle, a path shield.
  struct Blocker {
    engine::ColliderShape shape;
    engine::Vec3 velocity;
    bool ring;
    // A shield's colour; none for the others.
    std::optional<int> shieldColour;
  };
  struct BlockerTouch {
    const Blocker* blocker;
    float travelled;
  };

  // Balls on every path with where they are and how fast they move; bosses likewise.
  void ReadBoard();
  void ReadBosses();
  void ReadBlockers();
  // The best shot for a ball of `type` from `origin`; none when nothing can be hit.
  std::optional<Shot> BestShot(BallType type) const;
  // Which ball a shot aimed at `target` touches first within `reach` of its way, and the
  // shot's position then.
  const Ball* FirstTouched(engine::Vec3 origin, engine::Vec3 target, engine::Vec3& contact,
                           std::optional<float> reach = std::nullopt) const;
  // The booster to spend now, if any (its id), given the best shot of the loaded ball.
  std::optional<int> BoosterToUse(const std::optional<Shot>& best) const;
  // The screen point of the button of booster `id`; none when the screen has no such button.
  std::optional<engine::Vec2> BoosterButton(int id) const;
  // The item on the field a shot can reach before it touches a chain ball, the nearest
  // first; none when there is no such item.
  std::optional<engine::Vec3> ReachableItem() const;
  float Value(BallType type, const Ball& hit, engine::Vec3 contact, engine::Vec3 direction) const;
  // A run of `type` would send the seed thrower on the field a missile.
  static bool HurtsSeedThrower(BallType type);
  // The first boss a shot from `origin` toward `target` touches within `reach` of its way.
  std::optional<BossTouch> FirstBossTouched(engine::Vec3 origin, engine::Vec3 target, float reach) const;
  // The first blocker that takes a shot from `origin` toward `target` within `reach` of its way.
  std::optional<BlockerTouch> FirstBlocker(engine::Vec3 origin, engine::Vec3 target, float reach) const;
  // What a ball of `type` achieves when `blocker` takes it.
  static float BlockedValue(BallType type, const Blocker& blocker);
  // Where `boss` is `seconds` after a shot from `origin`: a follower is over (or mirrors)
  // the cannon by then, which a sliding cannon has moved under the shot.
  engine::Vec3 BossAt(const Boss& boss, float seconds, engine::Vec3 origin) const;
  // A shot that leads the boss and reaches it before any chain ball or block character.
  std::optional<Shot> BossShot() const;
  float BossValue() const;
  // A direction that leaves the field without touching a ball.
  std::optional<engine::Vec3> HarmlessTarget();
  engine::Vec3 Origin(engine::Vec3 target) const;
  bool Ready(const BallShooter& shooter) const;
  // Where a finger can touch for a shot at `target`: the target when it is on the field,
  // else a point toward the cannon that aims the same; none when there is no such point.
  std::optional<engine::Vec2> TouchPointFor(engine::Vec3 target) const;
  bool Touchable(engine::Vec2 screen) const;
  // Presses now; the release follows on the next frame.
  void Tap(engine::Vec2 screen);
  // The first thing every frame: lifts last frame's tap and counts the shot it fired.
  void FinishTap(const BallShooter& shooter);

  engine::RandomGenerator random_{1};
  std::vector<Ball> board_;
  std::vector<Boss> bosses_;
  // FirstTouched's distances along the line, kept to spare an allocation per line tried.
  mutable std::vector<float> lineSteps_;
  std::vector<Blocker> blockers_;
  // Last frame's positions by ball and boss identity.
  std::unordered_map<uint64_t, engine::Vec3> lastPositions_;
  std::unordered_map<uint64_t, engine::Vec3> lastBossPositions_;
  std::unordered_map<uint64_t, engine::Vec3> lastBlockerPositions_;
  float nextActionAt_ = 0;
  // The ball last swapped in, so it is not swapped away again. A handle, not an address:
  // a later ball made where this one was is another ball.
  engine::Ref<Sphere> swappedFor_;
  int shotsFired_ = 0;
  // Where the finger is down, until the next frame lifts it.
  std::optional<engine::Vec2> pressedAt_;
  // The loaded ball when the bot tapped to fire; a shot once the shooter lets it fly.
  engine::Ref<Sphere> tappedToFire_;
  // Game time of the last booster spent.
  float lastBoosterAt_ = -kBoosterPause;
  // Unscaled time at which the continue offer was first seen; -1 while none is up.
  float offerSeenAt_ = -1;
  bool videoWatched_ = false;
};

// Adds the bot to the level scene, seeded from the run's seed.
BotPlayer& AddBotPlayer(engine::Scene& scene, uint64_t seed, bool watchesVideos = false);

}  // namespace zindra
