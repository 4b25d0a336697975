// The configurable boss taking hits: the contact with a flying ball, the hit itself, the
// weakening stages, the death with its reward or return, and the transformation.

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/timer.h"
#include "game/audio/sound.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/boss_effects.h"
#include "game/bosses/camera_shake.h"
#include "game/bosses/rocket_manager.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/currency_controller.h"

namespace zindra {

void BossA1::OnTriggerEnter(engine::Collider& other) {
  // A ball thrown at a boss already beaten flies on; so does everything but a shot.
  if (isDead) return;
  Sphere* ball = TakeFlyingBall(other);
  if (!ball) return;
  MMMOnHit();
  RemoveTakenBall(*ball);
  Skin_2();
  Skin_3();
  Skin_4();
  if (cameraShake) StartRoutine(cameraShake->Shake(0.15f, 0.4f));
  GameState::EndFlying();
}

void BossA1::MMMOnHit() {
  SpawnBossEffect(&MonoUtils::HieuUngBoss, InFrontOf(transform().position()));
  hitCounter += 1;
  if (hitCounter == changeAttackAfterHits) {
    attackType = newAttackType;
    bullet = newBullet;
  }
  heartRemain -= 1;
  if (SoundManager::instance) SoundManager::instance->SoundHits();
  if (anim) anim->SetTrigger("Hurt");
  PlayBossSound(Sound::Others::Boss1);
  MainController* level = MainController::instance;
  if (isBoss) {
    if (level) ++level->numBossHits;
  } else {
    if (level) ++level->numBlockedShots;
    if (RocketManager::Instance) RocketManager::Instance->KillBlockChar();
    heartRemain = 0;
    if (collider) collider->SetEnabled(false);
    if (haoQuang) haoQuang->SetActive(false);
  }
  if (heartRemain <= 0) Die();
}

void BossA1::Die() {
  heartRemain = 0;
  if (collider) collider->SetEnabled(false);
  isDead = true;
  SpawnBossEffect(&MonoUtils::bombExplosion, InFrontOf(transform().position()));
  MainController* level = MainController::instance;
  // A level turns its boss into the successor it names, once. The block character only
  // ever comes back: its dying is no turn of the level's story.
  if (isBoss && level && !level->isSpawnedBossBienHinh && level->attacks && level->attacks->SpawnOtherBoss) {
    StopAllRoutines();
    StartRoutine(BienHinhCo());
    return;
  }
  moving = false;
  if (anim) {
    anim->ResetTrigger("Hurt");
    anim->SetTrigger("Die");
  }
  if (!isBoss) {
    engine::Timer::Schedule(*this, kDeathSeconds, [this] { Respawn(); });
    return;
  }
  if (level) level->bossBeaten = true;
  if (const MonoUtils* holder = MonoUtils::instance; holder && holder->BonusGem) engine::Instantiate(holder->BonusGem);
  // One task, in this order: the reward and the win must never be lost to the removal.
  engine::Timer::Schedule(*this, kDeathSeconds, [this] {
    CurrencyController::CreditBalance(kVictoryCredit);
    if (MainController::instance) MainController::instance->OnWin();
    engine::Destroy(gameObject());
  });
}

void BossA1::Respawn() {
  heartRemain = 1;
  isDead = false;
  transform().SetPosition(FirstPoint());
  if (anim) anim->SetTrigger("reset");
  moving = true;
  if (collider) collider->SetEnabled(true);
  if (haoQuang) haoQuang->SetActive(true);
}

void BossA1::Skin_2() {
  if (HaveSkin && heartRemain <= HealthSkin_2) ApplySkin(HealthTwoSkin, kSkin2, 1.5f, false);
}

void BossA1::Skin_3() {
  if (!HaveSkin2 || !HaveSkin || heartRemain > HealthSkin_3) return;
  ApplySkin(HealthThreeSkin, kSkin3, 2, true);
  if (FollowMirrorPlayer) attackType = AttackType::FollowMirrorPlayer;
}

void BossA1::Skin_4() {
  if (!HaveSkin3 || !HaveSkin || heartRemain > HealthSkin_4) return;
  ApplySkin(HealthFourSkin, kSkin4, 3, true);
  if (FollowPlayer) attackType = AttackType::FollowPlayer;
}

void BossA1::ApplySkin(bool& reached, const char* skin, float speed, bool zigzag) {
  reached = true;
  SpawnBossEffect(&MonoUtils::HieuUngBoss, InFrontOf(transform().position()));
  PlayBossSound(Sound::Others::Boss1);
  if (skeletonAnimation) {
    skeletonAnimation->SetSkin(skin);
    skeletonAnimation->SetToSetupPose();
  }
  movingSpeed = speed;
  if (zigzag && bullet) TemplateZigzags()[bullet.name] = true;
}

engine::Routine BossA1::BienHinhCo() {
  co_await engine::WaitForSeconds(kTransformWait);
  if (anim) anim->SetTrigger("bien-hinh");
  co_await engine::WaitForSeconds(kTransformSeconds);
  MainController* level = MainController::instance;
  if (!level || !level->attacks) co_return;
  engine::GameObject* next = engine::Instantiate(level->attacks->SpawnOtherBoss, transform().position());
  BossA1* successor = next ? next->GetComponent<BossA1>() : nullptr;
  level->isSpawnedBossBienHinh = true;
  if (!successor) {
    // A successor that is no boss cannot be beaten: this one's defeat stands.
    engine::Destroy(gameObject());
    level->bossBeaten = true;
    level->OnWin();
    co_return;
  }
  successor->health = health;
  successor->movingSpeed = movingSpeed;
  successor->worldMovingPoints = worldMovingPoints;
  successor->movingIdle = movingIdle;
  successor->bulletSpeed = bulletSpeed;
  successor->fireDelay = fireDelay;
  level->bossTarget = next;
  const engine::Ref<BossA1> heir = successor;
  co_await engine::NextFrame();
  if (heir) heir->transform().SetPosition(transform().position());
  engine::Destroy(gameObject());
}

}  // namespace zindra
