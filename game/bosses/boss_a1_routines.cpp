// The configurable boss's movement and fire routines.

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "game/audio/sound.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/boss_a1.h"
#include "game/core/game_state.h"
#include "game/progress/c_utils.h"

namespace zindra {

engine::Routine BossA1::MoveRoutine() {
  while (true) {
    if (!Held()) {
      const engine::Vec3 at = transform().position();
      if (Follows()) {
        const float shooterX = cannonTr ? cannonTr->transform().position().x : at.x;
        // A cannon sliding to the edge takes the boss no further than keeps it on the board.
        const float edge = std::max(CUtils::PlayAreaHalfSize().x - kEdgeRoom, 0.0f);
        const float x = std::clamp(attackType == AttackType::FollowMirrorPlayer ? -shooterX : shooterX, -edge, edge);
        const float t = std::clamp(engine::Time::deltaTime * 10, 0.0f, 1.0f);
        transform().SetPosition(at + (engine::Vec3{x, at.y, 0} - at) * t);
      } else if (moving && !worldMovingPoints.empty()) {
        currentMovingPoint = std::clamp(currentMovingPoint, 0, static_cast<int32_t>(worldMovingPoints.size()) - 1);
        const engine::Vec3 point = worldMovingPoints[static_cast<size_t>(currentMovingPoint)];
        const engine::Vec3 way = point - at;
        const float step = movingSpeed * engine::Time::deltaTime;
        transform().SetPosition(way.Magnitude() <= step ? point : at + way.Normalized() * step);
        if (engine::Vec3::Distance(transform().position(), point) < kPointReached) {
          if (attackType == AttackType::AutoMove) co_await engine::WaitForSeconds(movingIdle);
          currentMovingPoint = (currentMovingPoint + 1) % static_cast<int32_t>(worldMovingPoints.size());
        }
      }
    }
    co_await engine::NextFrame();
  }
}

engine::Routine BossA1::FireRoutine() {
  co_await engine::WaitForSeconds(kFirstShotDelay);
  while (true) {
    // A dead block character holds its fire until it is back; a frozen boss until it
    // thaws, and every boss while the game is paused.
    if (isDead) co_await engine::WaitWhile([this] { return isDead; });
    if (Held()) co_await engine::WaitWhile([this] { return Held(); });
    moving = false;
    if (anim) anim->SetTrigger("Attack");
    PlayShotSound();
    co_await engine::WaitForSeconds(syncDelay);
    // Beaten during the wind-up, it throws nothing.
    if (!isDead) {
      if (firePoint1) FireFrom(*firePoint1);
      if (doubleBullet && firePoint2) FireFrom(*firePoint2);
    }
    moving = true;
    if (attackType == AttackType::HitAndRun) {
      co_await engine::WaitForSeconds(kRunSeconds);
      moving = false;
      co_await engine::WaitForSeconds(fireDelay - 1);
    } else {
      co_await engine::WaitForSeconds(fireDelay);
    }
  }
}

// Once a stage is reached its sound is the shot's: the stage flags are never cleared.
void BossA1::PlayShotSound() {
  SoundManager* voices = SoundManager::instance;
  if (HealthTwoSkin) {
    if (voices) voices->SoundShootsSKin2();
  } else if (HealthThreeSkin) {
    if (voices) voices->SoundShootsSKin3();
  } else if (HealthFourSkin) {
    if (voices) voices->SoundShootsSKin4();
  } else if (Sound::instance) {
    Sound::instance->Play(Sound::Others::Boss2, 0.5f);
  }
}

void BossA1::FireFrom(const engine::GameObject& point) {
  // A shot aimed at the shooter needs one to aim at.
  if (bulletDirection == BulletDirection::MoveToPlayer && !cannonTr) return;
  engine::GameObject* shot = engine::Instantiate(bullet, point.transform().position());
  if (!shot) return;
  Bullet* armed = shot->GetComponent<Bullet>();
  if (!armed) return;
  if (std::optional<bool> zigzag = TemplateZigzag(bullet)) armed->bulletZizag = *zigzag;
  armed->Init(bulletSpeed, cannonTr ? cannonTr->transform() : transform(), bulletDirection, nEW_BULLET_TYPE);
}

}  // namespace zindra
