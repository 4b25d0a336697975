// The block character: it swallows every ball that touches it, is away 2 s and comes back
// on its first point, for as long as the level lasts, and never wins the level.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/bullet.h"
#include "game/bosses/rocket_manager.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/progress/currency_controller.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using test::BossScene;

BossA1& Block(BossScene& scene, bool shoots) {
  BossA1& block = scene.Make(names::kMossBlock, [shoots](BossA1& b) {
    b.health = 5;
    b.worldMovingPoints = {{-1, 1, 0}, {2, 1, 0}};
    b.movingSpeed = 1;
    b.AllowShooting = shoots;
  });
  scene.Step();
  return block;
}

TEST(BlockCharacter, SwallowsABallDiesAtOnceAndComesBackOnItsFirstPoint) {
  BossScene scene;
  RocketManager& counter = scene.engine().scene().CreateObject("Rockets").AddComponent<RocketManager>();
  BossA1& block = Block(scene, false);
  scene.StepSeconds(1);
  const int balance = CurrencyController::GetBalance();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(scene.Hit(block));
    EXPECT_TRUE(block.isDead);
    EXPECT_EQ(block.GetHealth(), 0);
    EXPECT_FALSE(block.collider->enabled());
    EXPECT_FALSE(block.haoQuang->activeSelf());
    EXPECT_EQ(counter.killBlockCharCounter, round);
    // While it is away a ball goes straight through where it stood.
    engine::Ref<Sphere> through = &scene.Throw(block);
    scene.StepSeconds(1.9f);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->status, BallStatus::Flying);
    scene.StepSeconds(0.15f);
    EXPECT_FALSE(block.isDead);
    EXPECT_EQ(block.GetHealth(), 1);
    EXPECT_TRUE(block.collider->enabled());
    EXPECT_TRUE(block.haoQuang->activeSelf());
    EXPECT_NEAR(block.transform().position().x, -1, 0.1f) << "back on its first point";
    scene.StepSeconds(0.5f);
  }
  EXPECT_EQ(scene.main().numBlockedShots, 2);
  EXPECT_EQ(scene.main().numBossHits, 0);
  EXPECT_FALSE(scene.main().isWin);
  EXPECT_FALSE(scene.main().bossBeaten);
  EXPECT_EQ(CurrencyController::GetBalance(), balance);
}

TEST(BlockCharacter, ItHoldsItsFireWhileItIsAway) {
  BossScene scene;
  BossA1& block = Block(scene, true);
  // Away from 2.5 s to 4.5 s: the first wind-up, due at 3 s, waits for its return.
  scene.StepSeconds(2.4f);
  ASSERT_TRUE(scene.Hit(block));
  float firstShot = -1;
  for (int frame = 1; frame <= 240 && firstShot < 0; ++frame) {
    scene.Step();
    if (!scene.engine().scene().FindObjectsOfType<Bullet>().empty()) firstShot = frame / 60.0f;
  }
  // From about 2.5 s: back at 4.5 s, then the 0.5 s wind-up.
  EXPECT_NEAR(firstShot, 2.5f, 0.1f);
}

}  // namespace
}  // namespace zindra
