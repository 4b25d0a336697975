/*
 * Checks that a rocket chases the boss held in main->bossTarget, and that destroying the rocket,
 * even far from the boss, is what puts a cage there. RocketScene supplies the boss and the
 * shortcuts to launch a rocket and find a cage. The tests step frames, move or destroy the boss in
 * between, and keep a Ref to a cage that is due to vanish. The counter tests need no boss: they
 * run on a bare engine and look at the static RocketManager::Instance.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/follow_boss.h"
#include "game/bosses/rocket.h"
#include "game/bosses/rocket_manager.h"
#include "tests/game/bosses/projectile_scene.h"

// The homing rocket, the cage it leaves on the boss, and the block-character counter.

namespace zindra {
namespace {

using engine::GameObject;
using engine::Vec3;
using test::ProjectileScene;

struct RocketScene : ProjectileScene {
  // This initializer runs after the ProjectileScene base is built, so the scene and main that
  // MakeBoss uses already exist.
  GameObject& boss = MakeBoss({2, 5, 0});

  GameObject& MakeBoss(Vec3 at) {
    GameObject& b = e.scene().CreateObject("Boss");
    b.transform().SetPosition(at);
    main->bossTarget = &b;
    return b;
  }
  Rocket& Launch(Vec3 from) { return *engine::Instantiate(names::kRocket, from)->GetComponent<Rocket>(); }
  // Null while there is no cage, which is how the tests check that none was made.
  FollowBoss* Cage() { return e.scene().FindObjectOfType<FollowBoss>(); }
};

TEST(Rocket, HomesOnTheBossAtItsSpeedAndLandsOnTheMark) {
  RocketScene scene;
  Rocket& rocket = scene.Launch({2, -4.5f, 0});
  scene.Step(30);
  // Half a second at 10 units a second, straight up toward 0.5 above the boss.
  EXPECT_NEAR(rocket.transform().position().y, 0.5f, 1e-3f);
  EXPECT_NEAR(rocket.transform().position().x, 2, 1e-4f);
  // Five units are left and 40 frames would cover more than six, so the exact match below also
  // shows that the rocket stops on the mark without overshooting.
  scene.Step(40);
  EXPECT_EQ(rocket.transform().position(), (Vec3{2, 5.5f, 0}));
  // It keeps after a boss that moves.
  scene.boss.transform().SetPosition({-1, 5, 0});
  // The mark moved 3 units to the side, and 30 frames allow 5.
  scene.Step(30);
  EXPECT_EQ(rocket.transform().position(), (Vec3{-1, 5.5f, 0}));
}

TEST(Rocket, ItsCageSitsOnTheBossForItsDelayThenGoes) {
  RocketScene scene;
  Rocket& rocket = scene.Launch({0, 0, 0});
  rocket.delay = 2;
  scene.Step();
  EXPECT_EQ(scene.Cage(), nullptr);
  // The cage comes from the rocket's going: one frame earlier, with the rocket still flying, there
  // was none.
  engine::Destroy(rocket.gameObject());
  scene.Step();
  ASSERT_NE(scene.Cage(), nullptr);
  engine::Ref<GameObject> cage = &scene.Cage()->gameObject();
  scene.boss.transform().SetPosition({1, 3, 0});
  scene.Step();
  EXPECT_EQ(cage->transform().position(), (Vec3{1, 3, 0}));
  // With the frame or two already stepped this stays just under the 2 second delay; the 0.3 s that
  // follow go past it.
  scene.StepSeconds(1.8f);
  EXPECT_TRUE(cage);
  scene.StepSeconds(0.3f);
  EXPECT_FALSE(cage);
}

TEST(Rocket, WithoutABossItHoldsStillAndLeavesNoCage) {
  RocketScene scene;
  Rocket& rocket = scene.Launch({0, 0, 0});
  scene.Step(5);
  // Noted while the boss still exists and the rocket is already under way, so the later match
  // shows that it stopped in mid-flight.
  const Vec3 there = rocket.transform().position();
  engine::Destroy(scene.boss);
  scene.Step(10);
  EXPECT_FALSE(scene.main->bossTarget);
  EXPECT_EQ(rocket.transform().position(), there);
  engine::Destroy(rocket.gameObject());
  scene.Step();
  EXPECT_EQ(scene.Cage(), nullptr);
}

// Losing the boss neither moves the cage nor ends it early; only its own delay removes it.
TEST(Rocket, ACageWhoseBossIsGoneStaysWhereTheBossWasUntilItsTime) {
  RocketScene scene;
  engine::Destroy(scene.Launch({0, 0, 0}).gameObject());
  scene.Step();
  ASSERT_NE(scene.Cage(), nullptr);
  engine::Ref<GameObject> cage = &scene.Cage()->gameObject();
  engine::Destroy(scene.boss);
  scene.Step(10);
  ASSERT_TRUE(cage);
  EXPECT_EQ(cage->transform().position(), (Vec3{2, 5, 0}));
  scene.StepSeconds(3);
  EXPECT_FALSE(cage);
}

// Unloading also destroys the rocket, but here that must not create a cage: the object count has
// to end at zero.
TEST(Rocket, ASceneUnloadedUnderARocketMakesNoCage) {
  RocketScene scene;
  scene.Launch({0, 0, 0});
  scene.Step();
  scene.e.scene().Unload(false);
  EXPECT_EQ(scene.e.scene().objectCount(), 0u);
}

// The count goes back to 0 on the kill that reaches counterBlockCharKill. The first run wraps at
// the fifth kill; with the limit set to 2 it goes 1, then 0.
TEST(RocketManager, CountsBlockCharacterKillsRoundAndRound) {
  engine::Engine e;
  RocketManager& counter = e.scene().CreateObject("RocketManager").AddComponent<RocketManager>();
  EXPECT_EQ(RocketManager::Instance, &counter);
  const int expected[] = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1};
  for (int after : expected) {
    counter.KillBlockChar();
    EXPECT_EQ(counter.killBlockCharCounter, after);
  }
  counter.killBlockCharCounter = 0;
  counter.counterBlockCharKill = 2;
  counter.KillBlockChar();
  counter.KillBlockChar();
  EXPECT_EQ(counter.killBlockCharCounter, 0);
}

// The newest counter holds Instance. A counter that goes may clear the pointer only if it still
// points to that counter, otherwise destroying the first would drop the second.
TEST(RocketManager, TheInstanceIsClearedWhenItsCounterGoes) {
  engine::Engine e;
  GameObject& first = e.scene().CreateObject("First");
  first.AddComponent<RocketManager>();
  RocketManager& second = e.scene().CreateObject("Second").AddComponent<RocketManager>();
  engine::Destroy(first);
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(RocketManager::Instance, &second) << "an older counter going leaves the newer one";
  engine::Destroy(second.gameObject());
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(RocketManager::Instance, nullptr);
}

}  // namespace
}  // namespace zindra
