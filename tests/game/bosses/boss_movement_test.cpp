// How the configurable boss moves: each movement kind, an empty route, and freezes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BossScene;

// Compares x and y only. The default tolerance equals the 0.1 at which a boss counts as having
// reached a point.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 0.1f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// AutoMove leaves at 1 s, reaches 1.9 at 2.9 s, rests until 3.9 s and is back at 1.3 by 4.5 s.
// HitAndRun does not rest: it turns at 1.9 s, is at 1.3 by 2.5 s, turns again at 0.1 at 3.7 s and
// stands at 0.9 by 4.5 s.
TEST(BossMovement, EachKindMovesAsItsRulesSay) {
  struct Sample {
    float at;  // seconds after the boss's first frame
    Vec3 where;
  };
  struct Case {
    const char* name;
    AttackType kind;
    std::vector<Vec3> route;
    float shooterX;
    std::vector<Sample> samples;
  } cases[] = {
      // Rests a second on each point, walks at 1 unit a second between them. Within 0.1 of
      // a point it is there, so it rests at 1.9 and turns back from there.
      {"AutoMove rests on every point", AttackType::AutoMove, {{0, 0, 0}, {2, 0, 0}}, 0,
       {{0.5f, {0, 0, 0}}, {2.0f, {1, 0, 0}}, {3.5f, {1.9f, 0, 0}}, {4.5f, {1.3f, 0, 0}}}},
      {"HitAndRun walks on at once", AttackType::HitAndRun, {{0, 0, 0}, {2, 0, 0}}, 0,
       {{1.0f, {1, 0, 0}}, {2.5f, {1.3f, 0, 0}}, {4.5f, {0.9f, 0, 0}}}},
      {"FollowPlayer slides over the shooter", AttackType::FollowPlayer, {{0, 2, 0}, {3, 2, 0}}, 1.5f,
       {{1.0f, {1.5f, 2, 0}}}},
      {"FollowMirrorPlayer slides to its mirror image", AttackType::FollowMirrorPlayer, {{0, 2, 0}}, 1.5f,
       {{1.0f, {-1.5f, 2, 0}}}},
      {"with no route it stands at (0, 1)", AttackType::AutoMove, {}, 0, {{0.0f, {0, 1, 0}}, {3.0f, {0, 1, 0}}}},
      // The boss stays whole on the board.
      {"following stops short of the edge", AttackType::FollowPlayer, {{0, 2, 0}}, 3.5f,
       {{1.0f, {BossScene::kPlayArea.x - BossA1::kEdgeRoom, 2, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene scene;
    // The shooter is placed before the boss exists, so the following kinds see it there from their
    // first frame.
    scene.cannon().transform().SetPosition({c.shooterX, BossScene::kCannonAt.y, 0});
    BossA1& boss = scene.Make(names::kLanternBoss, [&](BossA1& b) {
      b.attackType = c.kind;
      b.worldMovingPoints = c.route;
      // One unit a second and one second of rest are what the sample positions are worked out
      // from.
      b.movingSpeed = 1;
      b.movingIdle = 1;
      b.AllowShooting = false;
    });
    scene.Step();
    float now = 0;
    for (const Sample& sample : c.samples) {
      // Sample times count from the first frame, so only the difference is stepped and each list
      // must be in rising order.
      scene.StepSeconds(sample.at - now);
      now = sample.at;
      SCOPED_TRACE("at " + std::to_string(sample.at) + " s");
      ExpectNear(boss.transform().position(), sample.where);
    }
  }
}

TEST(BossMovement, AFrozenBossStandsStillUntilTheFreezeThatEndsLastIsOver) {
  BossScene scene;
  BossA1& boss = scene.Make(names::kLanternBoss, [](BossA1& b) {
    b.attackType = AttackType::HitAndRun;
    // The far point is 4 units away, which leaves room to walk on the same way after the thaw.
    b.worldMovingPoints = {{0, 0, 0}, {4, 0, 0}};
    b.AllowShooting = false;
  });
  scene.StepSeconds(0.5f);
  const float x = boss.transform().position().x;
  boss.HitRocket(3);
  scene.StepSeconds(0.5f);
  // Comes 0.5 s into the three-second freeze and alone would end at 1.5 s. The check at 2.3 s
  // falls between that and the true end at 3 s.
  boss.HitRocket(1);
  scene.StepSeconds(1.8f);
  EXPECT_TRUE(boss.isFreeze) << "the shorter, later freeze must not end the longer one";
  EXPECT_FLOAT_EQ(boss.transform().position().x, x);
  // Now 3.8 s after the first rocket, so the boss has had about 0.8 s to move again.
  scene.StepSeconds(1.5f);
  EXPECT_FALSE(boss.isFreeze);
  EXPECT_GT(boss.transform().position().x, x + 0.5f);
}

}  // namespace
}  // namespace zindra
