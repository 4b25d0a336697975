// The configurable boss's fire routine: when it throws, what, at whom, how a freeze holds
// it, and the shot sound of each weakening stage.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/bullet.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BossScene;

constexpr float kFrame = static_cast<float>(engine::Engine::kHeadlessFrame);

// The projectiles that appear over `seconds`, with the time (from now) each appeared.
struct Shot {
  float at;
  Bullet* bullet;
};
std::vector<Shot> WatchShots(BossScene& scene, float seconds) {
  std::set<uint64_t> seen;
  std::vector<Shot> shots;
  const int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int f = 1; f <= frames; ++f) {
    scene.Step();
    for (Bullet* bullet : scene.engine().scene().FindObjectsOfType<Bullet>())
      if (seen.insert(bullet->handle().index).second) shots.push_back({f * kFrame, bullet});
  }
  return shots;
}

TEST(BossFire, AfterThreeSecondsItWindsUpThrowsAndPausesRoundAndRound) {
  struct Case {
    const char* name;
    AttackType kind;
    bool doubleBullet;
    bool allowShooting;
    std::vector<float> times;  // a double shot lists each of its two projectiles
  } cases[] = {
      // The wind-up (0.5 s) and the pause after the shot (1 s).
      {"walking", AttackType::AutoMove, false, true, {3.5f, 5.0f, 6.5f}},
      // It runs 2 s after a shot and winds up again fireDelay - 1 = 0 s later.
      {"hit and run", AttackType::HitAndRun, false, true, {3.5f, 6.02f}},
      {"two fire points", AttackType::AutoMove, true, true, {3.5f, 3.5f, 5.0f, 5.0f, 6.5f, 6.5f}},
      {"not allowed to shoot", AttackType::AutoMove, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene scene;
    scene.Make(names::kLanternBoss, [&](BossA1& b) {
      b.attackType = c.kind;
      b.doubleBullet = c.doubleBullet;
      b.AllowShooting = c.allowShooting;
      b.fireDelay = 1;
    });
    const std::vector<Shot> shots = WatchShots(scene, 7);
    ASSERT_EQ(shots.size(), c.times.size());
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i].at, c.times[i], 2.5f * kFrame) << "shot " << i;
  }
}

TEST(BossFire, AProjectileIsArmedWithTheBossesSpeedAimAndEffect) {
  struct Case {
    const char* name;
    BulletDirection aim;
    NEW_BULLET_TYPE effect;
  } cases[] = {
      {"at the shooter", BulletDirection::MoveToPlayer, NEW_BULLET_TYPE::ChangeBallColor},
      {"straight down", BulletDirection::TopDown, NEW_BULLET_TYPE::IceCover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene scene;
    BossA1& boss = scene.Make(names::kLanternBoss, [&](BossA1& b) {
      b.worldMovingPoints = {{1, 2, 0}};
      b.bulletDirection = c.aim;
      b.nEW_BULLET_TYPE = c.effect;
      b.bulletSpeed = 3.5f;
    });
    const std::vector<Shot> shots = WatchShots(scene, 3.6f);
    ASSERT_EQ(shots.size(), 1u);
    const Bullet& bullet = *shots[0].bullet;
    EXPECT_EQ(bullet.nEW_BULLET_TYPE, c.effect);
    EXPECT_FLOAT_EQ(bullet.speed, 3.5f);
    const Vec3 from = boss.firePoint1->transform().position();
    const Vec3 expected =
        c.aim == BulletDirection::TopDown ? Vec3{0, -1, 0} : (BossScene::kCannonAt - from).Normalized();
    EXPECT_NEAR(bullet._dir.x, expected.x, 1e-4f);
    EXPECT_NEAR(bullet._dir.y, expected.y, 1e-4f);
  }
}

TEST(BossFire, AFreezeHoldsTheNextWindUpButNotOneUnderWay) {
  BossScene scene;
  BossA1& boss = scene.Make(names::kLanternBoss, [](BossA1& b) { b.fireDelay = 1; });
  // Frozen in the middle of the first wind-up (3.0 to 3.5 s), for 3 s.
  scene.StepSeconds(3.25f);
  boss.HitRocket(3);
  const std::vector<Shot> shots = WatchShots(scene, 4);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NEAR(shots[0].at, 0.25f, 2.5f * kFrame);
  // The next wind-up waits for the thaw at 3 s from now, then takes its 0.5 s.
  EXPECT_NEAR(shots[1].at, 3.5f, 2.5f * kFrame);
}

TEST(BossFire, TheShotSoundTellsTheStageReached) {
  struct Case {
    const char* name;
    bool two, three, four;
    const char* sound;
  } cases[] = {
      {"unhurt", false, false, false, "Boss2"},
      {"stage 2", true, false, false, "shot2"},
      {"stage 3", false, true, false, "shot3"},
      {"stage 4", false, false, true, "shot4"},
      // The stage flags are never cleared, so once stage 2 is reached its sound stays.
      {"stages 2 to 4", true, true, true, "shot2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene scene;
    scene.Make(names::kLanternBoss, [&](BossA1& b) {
      b.HealthTwoSkin = c.two;
      b.HealthThreeSkin = c.three;
      b.HealthFourSkin = c.four;
    });
    scene.StepSeconds(3.1f);
    EXPECT_EQ(scene.Played(), std::vector<std::string>{c.sound});
  }
}

}  // namespace
}  // namespace zindra
