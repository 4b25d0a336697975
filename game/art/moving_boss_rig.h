#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace zindra {

class Boss1;
class Boss3;
class BossMover;
class BallRenderer;

// What the standing and travelling bosses show of what they are about to do: a glow that
// gathers before each shot or throw and flashes as it leaves. Each rig reads its boss and
// never changes it.

// A glow's brightness over one shot: it gathers over `lead` seconds before the moment
// `untilShot` counts down to, flashes, and fades over kFlashSeconds after it.
inline constexpr float kFlashSeconds = 0.4f;
float ChargeLevel(float untilShot, float sinceShot, float lead);

// The thrower: its body leans back and flings (the animator's "fire"), the glow behind the
// cup gathers during the wind-up, and the cup shows the kind of ball it throws next, empty
// for a moment after each throw.
class ThrowerRig : public engine::Component {
 public:
  static constexpr float kRefillSeconds = 1.2f;

  engine::Ref<Boss1> boss;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> glow;
  engine::Ref<BallRenderer> cupBall;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  uint64_t token_ = 0;
  float windUpAt_ = -100;
};

// The turret: its fan of fire brightens and the muzzle glows in the last moments before
// each shot; the body kicks back as the shot leaves.
class TurretRig : public engine::Component {
 public:
  static constexpr float kLeadSeconds = 1.2f;

  engine::Ref<Boss3> boss;
  engine::Ref<engine::SpriteRenderer> glow;
  engine::Ref<engine::SpriteRenderer> fan;
  engine::Ref<engine::GameObject> body;

  void LateUpdate() override;

 private:
  // On the turret's own firing clock: it fires every fireInterval from its start.
  float clock_ = 0;
};

// A travelling boss: it fires at every stop, so its glow gathers as its mover nears the
// next stop and flashes when it stops; the body shows the skeleton's tint and fades.
class TravellerRig : public engine::Component {
 public:
  static constexpr float kNearStop = 1.2f;

  engine::Ref<BossMover> mover;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::Ref<engine::SpriteRenderer> body;
  engine::Ref<engine::SpriteRenderer> glow;
  // The small glows at the fire points, lit with the big one.
  std::vector<engine::Ref<engine::SpriteRenderer>> hands;

  void Start() override;
  void LateUpdate() override;

 private:
  bool moving_ = true;
  float stoppedAt_ = -100;
};

// The clips of a travelling boss's body: "idle", "ban" (both hands), "bantayphai" and
// "bantaytrai" (one hand), "trungdan" (hit).
void AddTravellerClips(engine::SkeletonAnimation& skeleton);

}  // namespace zindra
