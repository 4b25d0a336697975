// The level controller's bosses: which the level asks for, when they come, and the level's
// numbers copied into them.

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/timer.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/protect_boss_ring.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/moving_boss_spawn.h"
#include "game/level/stand_boss_spawn.h"

namespace zindra {

namespace {

// The banner hangs over the middle of the board, in front of the chains.
constexpr engine::Vec3 kBannerAt{0, 1.2f, -3};

void ConfigureBlockChar(BossA1& block, const Attacks& a) {
  block.health = a.healthchar;
  block.movingSpeed = a._movingSpeed;
  block.worldMovingPoints = a._worldMovingPoints;
  block.bulletSpeed = a._bulletSpeed;
  block.fireDelay = a._fireDelay;
  block.movingIdle = 0;
  block.AllowShooting = a.blockCharCanShoot;
  block.nEW_BULLET_TYPE = a.blockCharBulletType;
}

void ConfigureBoss(BossA1& boss, const Attacks& a) {
  boss.health = a.health;
  boss.movingSpeed = a.movingSpeed;
  boss.worldMovingPoints = a.worldMovingPoints;
  boss.movingIdle = a.movingIdle;
  boss.bulletSpeed = a.bulletSpeed;
  boss.fireDelay = a.fireDelay;
  boss.HaveSkin = a.HaveSkin;
  boss.HaveSkin2 = a.HaveThreeSkin;
  boss.HaveSkin3 = a.FourSkin;
  boss.HealthSkin_2 = a.HealthSkin2;
  boss.HealthSkin_3 = a.HealthSkin3;
  boss.HealthSkin_4 = a.HealthSkin4;
  boss.isCover = a.isCover;
  boss.FollowMirrorPlayer = a.FollowMirrorPlayer;
  boss.FollowPlayer = a.FollowPlayer;
}

void ShowBanner() {
  if (const MonoUtils* holder = MonoUtils::instance; holder && holder->levelboss) engine::Instantiate(holder->levelboss, kBannerAt);
}

}  // namespace

// The bosses of the level, in the order of the level file's boss fields; the configurable
// boss comes with its ring when the level asks for one.
void MainController::SpawnBoss() {
  if (!attacks) return;
  const std::shared_ptr<const Attacks> config = attacks;
  if (config->newBlockChar)
    engine::Timer::Schedule(*this, kBossDelay, [config] {
      engine::GameObject* made = engine::Instantiate(config->newBlockChar);
      if (BossA1* block = made ? made->GetComponent<BossA1>() : nullptr) ConfigureBlockChar(*block, *config);
    });
  if (config->newBoss) {
    ShowBanner();
    engine::Timer::Schedule(*this, kBossDelay, [this, config] {
      engine::GameObject* made = engine::Instantiate(config->newBoss);
      if (!made) return;
      if (BossA1* boss = made->GetComponent<BossA1>()) ConfigureBoss(*boss, *config);
      bossTarget = made;
      if (config->ringProtection) SpawnProtectRing(*made, config->ringProtectorOffset);
    });
  }
  if (config->boss1) SpawnBoss1(*config);
  if (config->boss1plus) {
    ShowBanner();
    engine::Timer::Schedule(*this, kBossDelay, [config] { SpawnBoss1plus(*config); });
  }
  if (config->boss2) SpawnBoss2(*this, config);
  if (config->boss3) SpawnBoss3(*config);
  if (config->boss4) SpawnBoss4(*this, config);
  if (config->boss6) SpawnBoss6(*this, config);
  if (config->boss7) SpawnBoss7(*this, config);
  if (config->boss10) {
    ShowBanner();
    engine::Timer::Schedule(*this, kBossDelay, [config] { SpawnBoss10(*config); });
  }
}

}  // namespace zindra
