#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace zindra {

// A flower on the field that fires a flower shot every delayBeforeFiring + 0.5 seconds:
// it plays "ban", and half a second later the shot leaves from its child "Danposi".
// Falling shots (Flowerboster) fly with `velocity` down to the stop line `dixuong`;
// homing shots (Flowerdan) fly at `speed` to `target`.
class HoaBooter : public engine::Component {
 public:
  // The newest flower.
  static inline HoaBooter* instance = nullptr;
  // From the wind-up to the shot leaving the flower.
  static constexpr float kShotDelay = 0.5f;

  float delayBeforeFiring = 3;
  engine::Template BosterBullet;
  // World y of the falling shots' stop line.
  float dixuong = 0;
  engine::Ref<engine::GameObject> target;
  // x and y velocity of the falling shots.
  engine::Vec3 velocity{0, -1.5f, 0};
  // Speed of the homing shots it fires.
  float speed = 2;
  // Seconds an untaken shot lasts.
  float shotLifetime = 12;
  // Where shots appear, taken on the first frame.
  engine::Vec3 BosterSpawnPos;
  bool canshoot = false;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

  void Reload() { canshoot = true; }
  // One shot: the wind-up now, the shot kShotDelay later, the next reload after that.
  void BosterBullets();

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  engine::Routine Fire();
};

}  // namespace zindra
