#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/level_config.h"

namespace engine {
class Collider;
}

namespace zindra {

// The kind of shot a pooled projectile is; the same values as a boss projectile's effect.
using KIEU_DAN = NEW_BULLET_TYPE;

// A pooled straight projectile (see BulletPool). Each time it is enabled it flies for three
// seconds and then disables itself, going back to the pool (disabling it sooner cancels
// that, as it cancels all of a component's timed work). Unlike a boss projectile it is
// not used up by a ball: it acts on every rolling ball it passes.
class Bullets : public engine::Component {
 public:
  // Seconds a shot stays out each time it is enabled.
  static constexpr float ACTIVE_TIME = 3;

  KIEU_DAN nEW_BULLET_TYPE = KIEU_DAN::None;
  engine::Vec3 moveDirection;  // z stays 0
  float moveSpeed = 2;
  // Told the kind of shot each time Init sets it (its look follows it).
  engine::Event<KIEU_DAN> onArmed;

  void Init(float speed, KIEU_DAN bulletHitBallType);
  void SetMoveDirection(engine::Vec3 dir);

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace zindra
