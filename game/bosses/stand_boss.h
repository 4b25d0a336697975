#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "game/bosses/boss_beat.h"
#include "game/bosses/health_boss.h"
#include "game/bosses/heart_health.h"

namespace engine {
class Collider;
class SkeletonAnimation;
}  // namespace engine

namespace zindra {

class MonoUtils;

// A boss that stands on one of the level's stands and jumps to the next, back and forth
// over the first three, every 25 s of play and at every hit, firing a curved shot at the shooter
// from its two fire points in turn at every jump. A flying ball touching it costs a hit;
// its health is a row of hearts. With isSet it raises its shield on a rhythm, and at every
// hit. Boss4, Boss6 and Boss7 are this boss in three dressings.
class StandBoss : public engine::Component {
 public:
  // From a shot's arrival to the removal of the latest shots.
  static constexpr float kShotLinger = 0.4f;
  // The second fire point aims this far off the shooter: below it and toward the viewer.
  static constexpr engine::Vec3 kSecondAim{0, -2, -0.4f};
  // How far a shot's curve bows out of the straight line.
  static constexpr float kShotBend = 0.5f;

  engine::Ref<engine::GameObject> fireTr1;
  engine::Ref<engine::GameObject> fireTr2;
  // One cell per heart, each cell's first child the heart's bar; hidden once set up.
  engine::Ref<engine::GameObject> HUD;
  // The shield picture.
  engine::Ref<engine::GameObject> Protect;
  engine::Ref<engine::Collider> collider;
  float fireSpeed = 4;
  // The shield's period.
  float fireInterval = 8;
  bool isDead = false;
  // The shield rhythm is on.
  bool isSet = false;
  std::vector<engine::Vec3> positions;
  // heartStrength is the level's; the rest is counted from HUD on the first frame.
  HeartHealth hearts;
  engine::Ref<engine::GameObject> cannonTr;
  // The latest shot from each fire point.
  engine::Ref<engine::GameObject> fire1;
  engine::Ref<engine::GameObject> fire2;
  int32_t positionIndex = 0;
  // The next shot leaves from fireTr1, else from fireTr2.
  bool Canfire = true;
  // The next shield tick shows the shield, else hides it.
  bool Canprotect = false;
  // Walking the stands forward, else backward.
  bool Canback = true;
  engine::Ref<engine::SkeletonAnimation> skeleton;

  int32_t GetHealth() const { return hearts.heartRemain; }
  void Fire();
  // One hit; none once the boss is beaten.
  void MMMOnHit();
  // Plays `nameAnimation` on track 0 of `obj` (looping when `loop`) with "idle" queued
  // after it, unless it is playing already.
  static void AnimationHit(engine::SkeletonAnimation& obj, const std::string& nameAnimation, bool loop);
  // To the next stand, then a shot.
  void UpdatePosition();
  void UpdateProtect();
  // A shot arrived: the latest shots go a moment later.
  void OnMoveComplete();
  // Until the next timed jump, which fires: the look lights up before it.
  float SecondsToTimedShot() const { return jumpBeat_.SecondsToNext(); }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // What tells the three dressings apart.
  struct Dressing {
    engine::Template MonoUtils::*shot;
    // The fire animations from fireTr1 and from fireTr2.
    const char* fireFrom1;
    const char* fireFrom2;
    // Stands one unit toward the viewer from the configured stand, else on it.
    bool standsInFront;
    // Only flying balls tagged "Sphere" hurt it, else any flying ball.
    bool needsSphereTag;
  };
  explicit StandBoss(const Dressing& dressing) : dressing_(dressing) {}

 private:
  void Die();

  Dressing dressing_;
  BossBeat jumpBeat_;
  BossBeat shieldBeat_;
};

// The fire contraption: fire bolts ("DanLua").
class Boss4 final : public StandBoss {
 public:
  static inline Boss4* instance = nullptr;
  Boss4();
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// The frost spirit: ice shots ("danIce") from its right hand, then its left.
class Boss6 final : public StandBoss {
 public:
  static inline Boss6* instance = nullptr;
  Boss6();
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// The storm bell: blue bolts ("DanLua1"); it stands exactly where the level says.
class Boss7 final : public StandBoss {
 public:
  static inline Boss7* instance = nullptr;
  Boss7();
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

using HealthBoss4 = HealthBoss<Boss4>;
using HealthBoss6 = HealthBoss<Boss6>;
using HealthBoss7 = HealthBoss<Boss7>;

}  // namespace zindra
