#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "engine/time/routine.h"
#include "game/bosses/attack_type.h"
#include "game/bosses/bullet.h"
#include "game/core/level_config.h"

namespace engine {
class Animator;
class Collider;
class SkeletonAnimation;
}  // namespace engine

namespace zindra {

class CameraShake;

// The configurable boss, and with isBoss false the block character. Its template decides
// what it looks like, what it fires and how; the level controller copies the level's
// numbers into it before its first frame (health, route, speeds, skins). A flying ball
// that touches it costs it one hit and is used up. The boss's last hit wins the level, or
// turns it into its successor once when the level names one; the block character dies at
// every hit and comes back at its first point 2 s later.
class BossA1 : public engine::Component {
 public:
  // The skins of the weakening stages, "skin01" the unhurt look.
  static constexpr const char* kSkinStart = "skin01";
  static constexpr const char* kSkin2 = "skin 1";
  static constexpr const char* kSkin3 = "skin goc";
  static constexpr const char* kSkin4 = "skin03";
  // The effect and removal wait after the last hit; the block character's time away.
  static constexpr float kDeathSeconds = 2;
  // Rubies for beating a boss.
  static constexpr int kVictoryCredit = 5;
  // Before the first wind-up.
  static constexpr float kFirstShotDelay = 3;
  // A HitAndRun boss moves this long after each shot.
  static constexpr float kRunSeconds = 2;
  // From the death to the trigger "bien-hinh", and from that to the successor.
  static constexpr float kTransformWait = 1;
  static constexpr float kTransformSeconds = 0.66f;
  // Closer than this to a point of the route is on it.
  static constexpr float kPointReached = 0.1f;
  // A following boss keeps its centre this far inside the play area's side edges.
  static constexpr float kEdgeRoom = 0.9f;

  // The level's boss (not the block character) while it exists; the newest one while a
  // successor takes over.
  static inline BossA1* instance = nullptr;

  engine::Ref<engine::Collider> collider;
  bool isBoss = true;
  engine::Ref<engine::GameObject> firePoint1;
  engine::Ref<engine::GameObject> firePoint2;
  // The protective ring picture, shown when isCover.
  engine::Ref<engine::GameObject> VongBaove;
  bool isCover = false;
  engine::Ref<CameraShake> cameraShake;
  // At stage 3 the boss turns to FollowMirrorPlayer, at stage 4 to FollowPlayer.
  bool FollowMirrorPlayer = false;
  bool FollowPlayer = false;
  int32_t health = 5;
  AttackType attackType = AttackType::AutoMove;
  engine::Template bullet;
  bool doubleBullet = false;
  BulletDirection bulletDirection = BulletDirection::MoveToPlayer;
  NEW_BULLET_TYPE nEW_BULLET_TYPE = NEW_BULLET_TYPE::None;
  // From the wind-up to the projectile.
  float syncDelay = 0.5f;
  float bulletSpeed = 2;
  // The pause after each shot.
  float fireDelay = 1;
  bool isDead = false;
  // Period of the ambient boss voice, and the time gathered toward it.
  float Spaw = 15;
  float Currenttimespaw = 0;
  // The shooter, found at start-up by the tag "Cannon".
  engine::Ref<engine::GameObject> cannonTr;
  int32_t heartRemain = 0;
  // The block character's halo, hidden while it is away.
  engine::Ref<engine::GameObject> haoQuang;
  float movingSpeed = 1;
  std::vector<engine::Vec3> worldMovingPoints;
  float movingIdle = 0;
  int32_t currentMovingPoint = 0;
  engine::Ref<engine::Animator> anim;
  bool moving = false;
  // On this hit count the boss switches to newAttackType and newBullet; -1 never.
  int32_t changeAttackAfterHits = -1;
  AttackType newAttackType = AttackType::AutoMove;
  engine::Template newBullet;
  bool AllowShooting = true;
  // Which weakening stages the boss has (HaveSkin allows stage 2 and is needed for 3 and
  // 4), the hits left at or below which each applies, and which have been reached.
  bool HaveSkin = false;
  bool HaveSkin2 = false;
  bool HaveSkin3 = false;
  int32_t HealthSkin_2 = 0;
  int32_t HealthSkin_3 = 0;
  int32_t HealthSkin_4 = 0;
  bool HealthTwoSkin = false;
  bool HealthThreeSkin = false;
  bool HealthFourSkin = false;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  int32_t hitCounter = 0;
  // Frozen: no movement and no new wind-up.
  bool isFreeze = false;

  int32_t GetHealth() const { return heartRemain; }
  // One hit: the effect, the counters, the sounds, and the death on the last one.
  void MMMOnHit();
  // The weakening stages, each applied (again) whenever its threshold is reached.
  void Skin_2();
  void Skin_3();
  void Skin_4();
  // Turns the zigzag of the current projectile template off, so one switched on by an
  // earlier boss never carries over.
  void ResetBullet();
  // Plays `nameAnimation` on track 0 of `obj` (looping when `loop`) with "Idle" queued
  // after it, unless it is playing already.
  static void AnimationHit(engine::SkeletonAnimation& obj, const std::string& nameAnimation, bool loop);
  // Freezes the boss for `time` seconds; a wind-up already under way still fires. Of
  // overlapping freezes the one that ends last holds.
  void HitRocket(float time);

  // Whether projectiles made from `templ` zigzag by the boss's say (the stages switch it
  // on for the template, start-up off), or nothing when no boss said.
  static std::optional<bool> TemplateZigzag(const engine::Template& templ);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  engine::Routine MoveRoutine();
  engine::Routine FireRoutine();
  engine::Routine BienHinhCo();
  void PlayShotSound();
  void FireFrom(const engine::GameObject& point);
  // One weakening stage: its flag, effect, sound, skin, speed and projectile zigzag.
  void ApplySkin(bool& reached, const char* skin, float speed, bool zigzag);
  void Die();
  // The block character is back on its first point with one hit left.
  void Respawn();
  // Where the route starts, (0, 1, 0) without one.
  engine::Vec3 FirstPoint() const;
  // Frozen, or the game is paused under a dialog: no movement, no new wind-up.
  bool Held() const;
  bool Follows() const { return attackType == AttackType::FollowPlayer || attackType == AttackType::FollowMirrorPlayer; }

  static std::map<std::string, bool>& TemplateZigzags();

  // Freezes not yet over.
  int freezes_ = 0;
};

}  // namespace zindra
