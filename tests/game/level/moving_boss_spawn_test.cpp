// The level controller's standing bosses at the start, its travelling bosses 4.3 s in
// with their stops, and the patrol props of its movers list, with the level's numbers in
// them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/art/template_names.h"
#include "game/bosses/boss1.h"
#include "game/bosses/boss10.h"
#include "game/bosses/boss1plus.h"
#include "game/bosses/boss3.h"
#include "game/bosses/patrol_props.h"
#include "game/level/main_controller.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::ChainFixture;
using test::OnePathLevel;

// The tests look at bosses and props, not at balls, so one short wave serves all three levels.
constexpr const char* kWaves = R"([{"listBalls": "1 2 3 4"}])";

// Searches the scene anew at each call, so a list taken before a step misses whatever spawns
// during it.
template <class T>
std::vector<T*> All(ChainFixture& level) {
  return level.engine().scene().FindObjectsOfType<T>();
}

// A banner already marked for destruction counts as gone, even if the search by name still finds
// it.
bool BannerShown(ChainFixture& level) {
  const engine::GameObject* banner = level.engine().scene().Find(names::kLevelBoss);
  return banner && !banner->IsDestroying();
}

// A failed ASSERT returns from this helper only: the marker's position is skipped, but the calling
// test carries on with its next check.
void ExpectAt(const engine::Ref<engine::GameObject>& marker, Vec3 at) {
  ASSERT_TRUE(marker);
  EXPECT_LT(Vec3::Distance(marker->transform().position(), at), 1e-4f);
}

TEST(SpawnMovingBosses, TheThrowerAndTheTurretStandAtOnceWhereTheLevelSays) {
  ChainFixture level(OnePathLevel(kWaves, R"("speed": 0.05,
      "boss1": true, "boss1_Position": [1, 2], "boss1_FireInterval": 6, "boss1_ballType": "Sphere4",
      "boss3": true, "boss3_Position": [-1, 3], "boss3_Rotation": 30, "boss3_FireSpeed": 5, "boss3_FireInterval": 7,
      )"));
  // One frame is enough for these two; unlike the travelling bosses below, they do not wait for
  // kBossDelay.
  level.Step();
  EXPECT_FALSE(BannerShown(level)) << "no banner for bosses that cannot be beaten";
  ASSERT_EQ(All<Boss1>(level).size(), 1u);
  const Boss1& thrower = *All<Boss1>(level)[0];
  // The level gives two numbers for a position; z comes out as 0.
  EXPECT_LT(Vec3::Distance(thrower.transform().position(), {1, 2, 0}), 1e-4f);
  EXPECT_FLOAT_EQ(thrower.fireInterval, 6);
  EXPECT_EQ(thrower.ballType, BallType::Sphere4);
  ASSERT_EQ(All<Boss3>(level).size(), 1u);
  const Boss3& turret = *All<Boss3>(level)[0];
  EXPECT_LT(Vec3::Distance(turret.transform().position(), {-1, 3, 0}), 1e-4f);
  EXPECT_FLOAT_EQ(turret.transform().rotation(), 30);
  EXPECT_FLOAT_EQ(turret.fireSpeed, 5);
  EXPECT_FLOAT_EQ(turret.fireInterval, 7);
}

TEST(SpawnMovingBosses, TheTravellingBossesComeFourPointThreeSecondsInOntoTheirMiddleStop) {
  ChainFixture level(OnePathLevel(kWaves, R"("speed": 0.05,
      "boss1plus": true, "isProtectplush": true, "PositionA": [-2, 0], "PositionB": [0, 0.5], "PositionC": [2, 0],
      "boss1plus_FireSpeed": 5, "boss1plus_HeartStrength": 2,
      "boss10": true, "PositionA10": [-2, -1], "PositionB10": [0.5, -1.5], "PositionC10": [2, -1],
      "boss10_FireSpeed": 6, "boss10_HeartStrength": 3, )"));
  level.Step();
  EXPECT_TRUE(BannerShown(level));
  // The two waits bracket the spawn. Counted from the first step, the bosses must be absent 0.1 s
  // before the delay ends and present about 0.05 s after it.
  level.StepSeconds(MainController::kBossDelay - 0.1f);
  EXPECT_TRUE(All<TravellingBoss>(level).empty());
  level.StepSeconds(0.15f);
  ASSERT_EQ(All<Boss1plus>(level).size(), 1u);
  ASSERT_EQ(All<Boss10>(level).size(), 1u);

  const Boss1plus& tiki = *All<Boss1plus>(level)[0];
  EXPECT_FLOAT_EQ(tiki.fireSpeed, 5);
  // Health is three times the level's HeartStrength: 2 gives 6 here, and 3 gives 9 for the owl
  // below.
  EXPECT_EQ(tiki.GetHealth(), 3 * 2);
  // The level sets isProtectplush for this boss and nothing similar for the owl, whose VongBaove
  // must stay inactive.
  EXPECT_TRUE(tiki.VongBaove->activeSelf());
  const BossMover& tikiMover = *tiki.gameObject().GetComponent<MovingBossTiki>();
  ExpectAt(tikiMover.pos1, {-2, 0, 0});
  ExpectAt(tikiMover.pos2, {0, 0.5f, 0});
  ExpectAt(tikiMover.pos3, {2, 0, 0});
  // Compares the objects, not their places: the start has to be the second stop's own marker, not
  // a copy at the same spot.
  EXPECT_EQ(tikiMover.startPos.get(), tikiMover.pos2.get());
  // False with three stops; the platform with two stops in the last test has it true.
  EXPECT_FALSE(tikiMover.haidiem);
  // From beside the board, level with its first stop: no chain in its way.
  EXPECT_NEAR(tiki.transform().position().y, 0.5f, 1e-4f);

  const Boss10& owl = *All<Boss10>(level)[0];
  EXPECT_FLOAT_EQ(owl.fireSpeed, 6);
  EXPECT_EQ(owl.GetHealth(), 3 * 3);
  EXPECT_FALSE(owl.VongBaove->activeSelf());
  const BossMover& owlMover = *owl.gameObject().GetComponent<MovingBoss10>();
  ExpectAt(owlMover.startPos, {0.5f, -1.5f, 0});
  ExpectAt(owlMover.pos3, {2, -1, 0});
}

TEST(SpawnMovingBosses, ThePropsOfTheMoversListStartOnTheirFirstStop) {
  // The first entry sets its speed and Flix_Pos2, while the second gives stops only, so the checks
  // on the pad also cover what an entry without a speed ends up with.
  ChainFixture level(OnePathLevel(kWaves, R"("speed": 0.05, "movers": [
      {"kind": "MovingEme", "stops": [[-2, -3], [0, -3.2], [2, -3]], "speed": 0.7, "Flix_Pos2": true},
      {"kind": "MovingPlatform", "stops": [[-1, -1], [1, -1]]}], )"));
  level.Step();
  const std::vector<MovingEme*> snails = All<MovingEme>(level);
  const std::vector<MovingPlatform*> pads = All<MovingPlatform>(level);
  ASSERT_EQ(snails.size(), 1u);
  ASSERT_EQ(pads.size(), 1u);
  const MovingEme& snail = *snails[0];
  EXPECT_FLOAT_EQ(snail.speed, 0.7f);
  EXPECT_TRUE(snail.Flix_Pos2);
  EXPECT_FALSE(snail.haidiem);
  ExpectAt(snail.pos3, {2, -3, 0});
  const MovingPlatform& pad = *pads[0];
  EXPECT_TRUE(pad.haidiem);
  // With two stops the start is the first marker itself, where the travelling bosses start from
  // their second.
  EXPECT_EQ(pad.startPos.get(), pad.pos1.get());
  EXPECT_GT(pad.speed, 0) << "its template's speed";
}

}  // namespace
}  // namespace zindra
