#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/level_config.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace zindra {

// How a boss aims the projectiles it fires.
enum class BulletDirection : int32_t {
  MoveToPlayer = 0,  // straight at the shooter's position at the moment of firing
  TopDown = 1,       // straight down
};

// A boss projectile. The template decides how it flies (straight, bouncing once at the
// floor line, zigzag); the boss arms it with Init right after making it. On touching a
// rolling ball it applies its effect and is used up; it removes itself after its lifetime.
class Bullet : public engine::Component {
 public:
  NEW_BULLET_TYPE nEW_BULLET_TYPE = NEW_BULLET_TYPE::None;
  float speed = 2;
  bool bulletNore = false;
  // Also switched on and off on the template itself by the boss, as it weakens.
  bool bulletZizag = false;
  float timeToDestroy = 5;
  float Frequency = 10;  // radians per second
  float maanitude = 1;
  engine::Vec3 pos;
  engine::Vec3 axis;
  bool bouncing = false;
  float bouncingY = -5;
  bool isBounced = false;
  engine::Vec3 _dir;
  // Told the effect once Init has armed the projectile (its look follows it).
  engine::Event<NEW_BULLET_TYPE> onArmed;

  // Sets the effect and speed, aims (a MoveToPlayer projectile made on the target itself
  // has no direction and stays put) and starts the lifetime.
  void Init(float speed, const engine::Transform& target, BulletDirection bulletDirection,
            NEW_BULLET_TYPE bulletHitBallType);

  void BulletNore();
  void BulletZizag();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool spent_ = false;
};

}  // namespace zindra
