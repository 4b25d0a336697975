/*
 * Flies a boss projectile and spends it on the first rolling ball it touches. Init sets the aim
 * that both flight modes share, and Start records the point and axis the zigzag needs. With both
 * modes on, the zigzag runs last and its position replaces the straight step.
 */
#include "game/bosses/bullet.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/bosses/bullet_effects.h"

namespace zindra {

void Bullet::Init(float speed_, const engine::Transform& target, BulletDirection bulletDirection,
                  NEW_BULLET_TYPE bulletHitBallType) {
  nEW_BULLET_TYPE = bulletHitBallType;
  speed = speed_;
  if (bulletDirection == BulletDirection::TopDown)
    _dir = {0, -1, 0};
  else
    _dir = (target.position() - transform().position()).Normalized();
  engine::Destroy(gameObject(), timeToDestroy);
  onArmed(nEW_BULLET_TYPE);
}

void Bullet::Start() {
  pos = transform().position();
  axis = transform().right();
}

void Bullet::Update() {
  if (bulletNore) BulletNore();
  if (bulletZizag) BulletZizag();
}

void Bullet::BulletNore() {
  transform().Translate(transform().TransformDirection(_dir * (speed * engine::Time::deltaTime)));
  // Without isBounced, a projectile still below the line on the next frame would flip again.
  if (bouncing && !isBounced && transform().position().y <= bouncingY) {
    isBounced = true;
    _dir.y = -_dir.y;
  }
}

void Bullet::BulletZizag() {
  // pos follows the line without the swing, so the sine offset never accumulates. With maanitude 1
  // and Frequency 10, the swing repeats about every 0.63 seconds.
  pos += _dir * (engine::Time::deltaTime * speed);
  // Game time, not the projectile's age: every zigzagging projectile swings in step.
  transform().SetPosition(pos + axis * (maanitude * std::sin(engine::Time::time * Frequency)));
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  if (spent_ || nEW_BULLET_TYPE == NEW_BULLET_TYPE::None) return;
  Sphere* ball = bullet_effects::RollingBall(other);
  if (!ball) return;
  bullet_effects::Apply(*ball, nEW_BULLET_TYPE);
  // Contacts of one physics step arrive together; the first ball it touched took it.
  spent_ = true;
  engine::Destroy(gameObject());
}

}  // namespace zindra
