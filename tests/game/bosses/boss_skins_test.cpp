// The weakening stages of the configurable boss: when each applies, what it changes, and
// the zigzag it switches on for the projectile template.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/bullet.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using test::BossScene;

BossA1& SkinnedBoss(BossScene& scene, int health, int skin2, int skin3, int skin4, bool shoots = false) {
  BossA1& boss = scene.Make(names::kMushroomBoss, [=](BossA1& b) {
    b.health = health;
    b.worldMovingPoints = {{0, 1.5f, 0}};
    b.AllowShooting = shoots;
    b.HaveSkin = b.HaveSkin2 = b.HaveSkin3 = true;
    b.HealthSkin_2 = skin2;
    b.HealthSkin_3 = skin3;
    b.HealthSkin_4 = skin4;
  });
  scene.Step();
  return boss;
}

int Count(const std::vector<std::string>& played, const std::string& name) {
  return static_cast<int>(std::count(played.begin(), played.end(), name));
}

TEST(BossSkins, EachStageAppliesAtItsThresholdAndAgainOnEveryLaterHit) {
  struct Step {
    int hitsSoFar;
    const char* skin;
    float speed;
    // Boss1 plays once for the hit and once for each stage applied with it.
    int boss1Sounds;
  } steps[] = {
      {9, BossA1::kSkinStart, 1, 1},
      {10, BossA1::kSkin2, 1.5f, 2},  // 20 left: stage 2
      {11, BossA1::kSkin2, 1.5f, 2},  // stage 2 again
      {20, BossA1::kSkin3, 2, 3},     // 10 left: stages 2 and 3, the later one's skin and speed
      {25, BossA1::kSkin4, 3, 4},     // 5 left: all three
  };
  BossScene scene;
  BossA1& boss = SkinnedBoss(scene, 30, 20, 10, 5);
  boss.movingSpeed = 1;
  EXPECT_EQ(boss.skeletonAnimation->skin(), BossA1::kSkinStart);
  int hits = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("after hit " + std::to_string(step.hitsSoFar));
    while (hits < step.hitsSoFar) {
      scene.ClearPlayed();
      ASSERT_TRUE(scene.Hit(boss));
      ++hits;
    }
    EXPECT_EQ(boss.skeletonAnimation->skin(), step.skin);
    EXPECT_FLOAT_EQ(boss.movingSpeed, step.speed);
    EXPECT_EQ(Count(scene.Played(), "Boss1"), step.boss1Sounds);
  }
  EXPECT_TRUE(boss.HealthTwoSkin && boss.HealthThreeSkin && boss.HealthFourSkin);
}

TEST(BossSkins, AThresholdOfZeroAppliesOnTheKillingHit) {
  BossScene scene;
  BossA1& boss = SkinnedBoss(scene, 2, 0, 0, 0);
  ASSERT_TRUE(scene.Hit(boss));
  EXPECT_FALSE(boss.HealthTwoSkin);
  ASSERT_TRUE(scene.Hit(boss));
  EXPECT_TRUE(boss.isDead);
  EXPECT_TRUE(boss.HealthFourSkin);
  EXPECT_EQ(boss.skeletonAnimation->skin(), BossA1::kSkin4);
}

TEST(BossSkins, StagesThreeAndFourTurnTheBossToFollowTheShooterWhenTheLevelSaysSo) {
  struct Case {
    const char* name;
    bool mirror, follow;
    int hits;
    AttackType kind;
  } cases[] = {
      {"stage 3 mirrors", true, false, 2, AttackType::FollowMirrorPlayer},
      {"stage 4 follows", true, true, 3, AttackType::FollowPlayer},
      {"without the flags it keeps its kind", false, false, 3, AttackType::HitAndRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene scene;
    BossA1& boss = SkinnedBoss(scene, 5, 4, 3, 2);
    boss.FollowMirrorPlayer = c.mirror;
    boss.FollowPlayer = c.follow;
    for (int i = 0; i < c.hits; ++i) ASSERT_TRUE(scene.Hit(boss));
    EXPECT_EQ(boss.attackType, c.kind);
  }
}

// The stages switch the zigzag on for the projectile template itself, so every later shot
// made from it zigzags; the next boss to start turns it off again.
TEST(BossSkins, AStageMakesLaterShotsZigzagUntilTheNextBossStarts) {
  auto zigzags = [](BossScene& scene) -> std::optional<bool> {
    for (Bullet* bullet : scene.engine().scene().FindObjectsOfType<Bullet>()) return bullet->bulletZizag;
    return std::nullopt;
  };
  {
    BossScene scene;
    BossA1& boss = SkinnedBoss(scene, 5, 4, 3, 0, true);
    EXPECT_EQ(BossA1::TemplateZigzag(boss.bullet), std::optional<bool>(false));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(scene.Hit(boss));
    EXPECT_EQ(BossA1::TemplateZigzag(boss.bullet), std::optional<bool>(true));
    scene.StepSeconds(3.4f);
    EXPECT_EQ(zigzags(scene), std::optional<bool>(true));
  }
  BossScene scene;
  BossA1& next = scene.Make(names::kMushroomBoss, [](BossA1& b) { b.worldMovingPoints = {{0, 2, 0}}; });
  scene.StepSeconds(3.6f);
  EXPECT_EQ(BossA1::TemplateZigzag(next.bullet), std::optional<bool>(false));
  EXPECT_EQ(zigzags(scene), std::optional<bool>(false));
}

}  // namespace
}  // namespace zindra
