// The level controller's bosses: the banner at the start, the configurable boss and the
// block character 4.3 s in, and the level's numbers in them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/level/main_controller.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using test::ChainFixture;
using test::OnePathLevel;

// One short wave shared by these levels; the boss settings are passed separately, as extra fields
// of the level.
constexpr const char* kWaves = R"([{"listBalls": "1 2 3 4"}])";

std::vector<BossA1*> Bosses(ChainFixture& level) { return level.engine().scene().FindObjectsOfType<BossA1>(); }

// A banner that is being destroyed counts as no longer shown, even if the scene can still find it
// by name.
bool BannerShown(ChainFixture& level) {
  const engine::GameObject* banner = level.engine().scene().Find(names::kLevelBoss);
  return banner && !banner->IsDestroying();
}

TEST(SpawnBoss, TheBannerComesAtOnceAndTheBlockCharacterThenTheBossFourPointThreeSecondsIn) {
  ChainFixture level(OnePathLevel(kWaves, R"("speed": 0.05, "newBoss": "LanternBoss", "newBlockChar": "MossBlock", )"));
  level.Step();
  EXPECT_TRUE(BannerShown(level));
  EXPECT_TRUE(Bosses(level).empty());
  // With the delay at 4.3 s this stops at about 4.2 s, and the next 0.15 s carries the level just
  // past the spawn.
  level.StepSeconds(MainController::kBossDelay - 0.1f);
  EXPECT_TRUE(Bosses(level).empty());
  EXPECT_FALSE(BannerShown(level)) << "the banner has faded by then";
  level.StepSeconds(0.15f);
  const std::vector<BossA1*> bosses = Bosses(level);
  ASSERT_EQ(bosses.size(), 2u);
  // The tests rely on this order: entry 0 is the block character and entry 1 the boss.
  EXPECT_FALSE(bosses[0]->isBoss) << "the block character's task comes first";
  EXPECT_TRUE(bosses[1]->isBoss);
  // Both are of the same class, so the level's target and the shared instance must be shown to be
  // the boss and not the block character.
  EXPECT_EQ(level.main().bossTarget.get(), &bosses[1]->gameObject());
  EXPECT_EQ(BossA1::instance, bosses[1]);
}

TEST(SpawnBoss, ABlockCharacterAloneComesWithoutABanner) {
  ChainFixture level(OnePathLevel(kWaves, R"("speed": 0.05, "newBlockChar": "MossBlock", )"));
  level.Step();
  EXPECT_FALSE(BannerShown(level));
  level.StepSeconds(MainController::kBossDelay + 0.1f);
  ASSERT_EQ(Bosses(level).size(), 1u);
  // The block character is never taken as the level's boss target, even when it is the only one
  // there.
  EXPECT_FALSE(level.main().bossTarget);
}

TEST(SpawnBoss, TheLevelsNumbersGoIntoTheBossAndTheBlockCharacter) {
  // Each of the two has its own set of fields. Several of the block character's repeat the boss's
  // names with a leading underscore, and every pair has different values, so a mixed-up field
  // shows.
  ChainFixture level(OnePathLevel(kWaves, R"("speed": 0.05,
      "newBoss": "LanternBoss", "health": 12, "movingSpeed": 1.5, "worldMovingPoints": [[1, 2], [2, 2]],
      "movingIdle": 0.7, "bulletSpeed": 3, "fireDelay": 2.5, "HaveSkin": true, "HaveThreeSkin": true,
      "FourSkin": true, "HealthSkin2": 9, "HealthSkin3": 6, "HealthSkin4": 3, "isCover": true,
      "FollowMirrorPlayer": true, "FollowPlayer": true,
      "newBlockChar": "MossBlock", "healthchar": 4, "_movingSpeed": 0.8, "_worldMovingPoints": [[-2, 0], [-1, 0]],
      "_bulletSpeed": 1.5, "_fireDelay": 4, "blockCharCanShoot": true, "blockCharBulletType": "IceCover", )"));
  level.StepSeconds(MainController::kBossDelay + 0.1f);
  const std::vector<BossA1*> bosses = Bosses(level);
  ASSERT_EQ(bosses.size(), 2u);
  const BossA1& block = *bosses[0];
  const BossA1& boss = *bosses[1];

  EXPECT_EQ(boss.health, 12);
  // The health set by the level must also be what the getter reports, not only what the field
  // holds.
  EXPECT_EQ(boss.GetHealth(), 12);
  EXPECT_FLOAT_EQ(boss.movingSpeed, 1.5f);
  ASSERT_EQ(boss.worldMovingPoints.size(), 2u);
  EXPECT_FLOAT_EQ(boss.worldMovingPoints[1].x, 2);
  EXPECT_FLOAT_EQ(boss.movingIdle, 0.7f);
  EXPECT_FLOAT_EQ(boss.bulletSpeed, 3);
  EXPECT_FLOAT_EQ(boss.fireDelay, 2.5f);
  // The level's names and the boss's differ: HaveThreeSkin ends up in HaveSkin2 and FourSkin in
  // HaveSkin3.
  EXPECT_TRUE(boss.HaveSkin && boss.HaveSkin2 && boss.HaveSkin3);
  EXPECT_EQ(boss.HealthSkin_2, 9);
  EXPECT_EQ(boss.HealthSkin_3, 6);
  EXPECT_EQ(boss.HealthSkin_4, 3);
  EXPECT_TRUE(boss.isCover);
  // The cover setting must also switch on this object, not just set the flag.
  EXPECT_TRUE(boss.VongBaove->activeSelf());
  EXPECT_TRUE(boss.FollowMirrorPlayer && boss.FollowPlayer);

  EXPECT_EQ(block.health, 4);
  EXPECT_FLOAT_EQ(block.movingSpeed, 0.8f);
  ASSERT_EQ(block.worldMovingPoints.size(), 2u);
  EXPECT_FLOAT_EQ(block.worldMovingPoints[0].x, -2);
  // The 0.7 idle time belongs to the boss; the block character has no such field in this level and
  // stays at 0.
  EXPECT_FLOAT_EQ(block.movingIdle, 0);
  EXPECT_FLOAT_EQ(block.bulletSpeed, 1.5f);
  EXPECT_FLOAT_EQ(block.fireDelay, 4);
  EXPECT_TRUE(block.AllowShooting);
  // The level gives the bullet type as text, which must arrive as the matching enum value.
  EXPECT_EQ(block.nEW_BULLET_TYPE, NEW_BULLET_TYPE::IceCover);
  // The boss's skin settings must not spill over to the block character.
  EXPECT_FALSE(block.HaveSkin);
}

}  // namespace
}  // namespace zindra
