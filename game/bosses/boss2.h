#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/bosses/boss_beat.h"
#include "game/bosses/health_boss.h"
#include "game/bosses/heart_health.h"

namespace engine {
class Collider;
class SkeletonAnimation;
}  // namespace engine

namespace zindra {

// The seed thrower: it stands on the level's stands in turn, moving on every 25 s of play,
// and throws a curved shot at the shooter every fireInterval seconds of play. Balls cannot touch it;
// it loses a hit to each missile the level sends when a run of its colour explodes. Its
// health is a row of hearts.
class Boss2 : public engine::Component {
 public:
  static constexpr float kShotBend = 0.5f;

  // The newest Boss2 while it exists; null once it is gone.
  static inline Boss2* instance = nullptr;

  engine::Ref<engine::GameObject> fireTr;
  engine::Ref<engine::GameObject> HUD;
  engine::Ref<engine::Collider> collider;
  float fireSpeed = 4;
  float fireInterval = 8;
  bool isDead = false;
  std::vector<engine::Vec3> positions;
  HeartHealth hearts;
  engine::Ref<engine::GameObject> cannonTr;
  // The latest shot.
  engine::Ref<engine::GameObject> fire;
  int32_t positionIndex = 0;
  engine::Ref<engine::SkeletonAnimation> skeleton;

  int32_t GetHealth() const { return hearts.heartRemain; }
  void Fire();
  // One hit by a missile; none once the boss is beaten.
  void OnHit();
  void UpdatePosition();
  // Until the next shot: the look lights up before it.
  float SecondsToShot() const { return fireBeat_.SecondsToNext(); }

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  BossBeat jumpBeat_;
  BossBeat fireBeat_;
};

using HealthBoss2 = HealthBoss<Boss2>;

}  // namespace zindra
