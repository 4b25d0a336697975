/*
 * Flies a pooled shot on settings that last from one use to the next until Init and
 * SetMoveDirection replace them.
 */
#include "game/bosses/bullets.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/bosses/bullet_effects.h"

namespace zindra {

void Bullets::Init(float speed, KIEU_DAN bulletHitBallType) {
  moveSpeed = speed;
  nEW_BULLET_TYPE = bulletHitBallType;
  onArmed(nEW_BULLET_TYPE);
}

// The length is kept and scales the speed: (2, 0) at moveSpeed 2 gives 4.
void Bullets::SetMoveDirection(engine::Vec3 dir) { moveDirection = {dir.x, dir.y, 0}; }

void Bullets::OnEnable() {
  Invoke("Disable", ACTIVE_TIME, [this] { gameObject().SetActive(false); });
}

void Bullets::Update() { transform().Translate(moveDirection * (moveSpeed * engine::Time::deltaTime)); }

void Bullets::OnTriggerEnter(engine::Collider& other) {
  if (Sphere* ball = bullet_effects::RollingBall(other)) bullet_effects::Apply(*ball, nEW_BULLET_TYPE);
}

}  // namespace zindra
