// The configurable boss taking hits: what counts as one, what it costs, the switch of
// attack on a given hit, and the death that wins the level with its reward.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/progress/currency_controller.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using test::BossScene;

// A route of one point and no shooting keep the boss in place and quiet, so the sounds and
// contacts a test sees come from its own balls. The boss has had its first frame when this
// returns.
BossA1& StandingBoss(BossScene& scene, int health) {
  BossA1& boss = scene.Make(names::kLanternBoss, [health](BossA1& b) {
    b.health = health;
    b.worldMovingPoints = {{0, 1.5f, 0}};
    b.AllowShooting = false;
  });
  scene.Step();
  return boss;
}

TEST(BossHits, AFlyingBallCostsOneHitAndIsUsedUpEndingItsFlight) {
  BossScene scene;
  BossA1& boss = StandingBoss(scene, 5);
  engine::Ref<Sphere> ball = &scene.Throw(boss);
  // Waits for the contact itself, at most 60 frames, because the flight time is not fixed here.
  ASSERT_TRUE(scene.StepUntil([&] { return boss.hitCounter == 1; }, 60));
  EXPECT_EQ(boss.GetHealth(), 4);
  EXPECT_EQ(scene.main().numBossHits, 1);
  // The flight has ended by the frame of the hit, while the ball object is given one more frame to
  // disappear.
  EXPECT_FALSE(GameState::IsFlying());
  scene.Step();
  EXPECT_FALSE(ball) << "the ball went into the boss";
  EXPECT_EQ(scene.Played(), (std::vector<std::string>{"hit1", "Boss1"}));
  EXPECT_FALSE(boss.isDead);
}

TEST(BossHits, OnlyAFlyingBallCounts) {
  BossScene scene;
  BossA1& boss = StandingBoss(scene, 5);
  // A ball rolling past and a stray object with a collider both touch it.
  Sphere& rolling = scene.Throw(boss);
  // Throw hands back a flying ball. Changing its status and placing it on the boss leaves the
  // contact but takes away the flight.
  rolling.status = BallStatus::Moving;
  rolling.transform().SetPosition(boss.transform().position());
  engine::GameObject& stray = scene.engine().scene().CreateObject("Stray");
  // This one has a collider but no Sphere, so the boss meets an object that is no ball at all.
  stray.AddComponent<engine::CircleCollider>(0.3f);
  stray.transform().SetPosition(boss.transform().position());
  scene.StepSeconds(0.5f);
  EXPECT_EQ(boss.hitCounter, 0);
  EXPECT_EQ(boss.GetHealth(), 5);
}

TEST(BossHits, TheLastHitWinsTwoSecondsLaterWithTheRewardAndOnlyThenTheBossGoes) {
  BossScene scene;
  BossA1& boss = StandingBoss(scene, 1);
  // The boss was made directly by the test, so the target is set by hand; its clearing is checked
  // at the end.
  scene.main().bossTarget = &boss.gameObject();
  engine::Ref<BossA1> alive = &boss;
  const int balance = CurrencyController::GetBalance();
  ASSERT_TRUE(scene.Hit(boss));
  EXPECT_TRUE(boss.isDead);
  EXPECT_FALSE(boss.collider->enabled());
  // Being beaten is recorded at once, while isWin and the credit wait for the boss to go.
  EXPECT_TRUE(scene.main().bossBeaten);
  // 1.9 s and then 2.1 s after the hit lie on either side of the two-second death.
  scene.StepSeconds(1.9f);
  EXPECT_TRUE(alive);
  EXPECT_FALSE(scene.main().isWin);
  EXPECT_EQ(CurrencyController::GetBalance(), balance);
  scene.StepSeconds(0.2f);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(scene.main().isWin);
  EXPECT_EQ(CurrencyController::GetBalance(), balance + BossA1::kVictoryCredit);
  EXPECT_EQ(BossA1::instance, nullptr);
  EXPECT_FALSE(scene.main().bossTarget);
  scene.StepSeconds(1.6f);
  EXPECT_EQ(scene.main().status, MainController::Status::Completed);
  EXPECT_TRUE(scene.main().isWin);
}

TEST(BossHits, ABossBeatenAsTheLevelIsLostLeavesTheLossAsItIs) {
  BossScene scene;
  BossA1& boss = StandingBoss(scene, 1);
  ASSERT_TRUE(scene.Hit(boss));
  // The level ends while the boss is still dying, before its death could grant the win.
  scene.main().OnComplete();
  // Runs 2 s past the end of the death, so a late win would show.
  scene.StepSeconds(BossA1::kDeathSeconds + 2);
  EXPECT_EQ(scene.main().status, MainController::Status::Completed);
  EXPECT_FALSE(scene.main().isWin);
  EXPECT_EQ(scene.main().StarsEarned(), 0);
}

TEST(BossHits, ABallThrownAtABeatenBossCountsForNothing) {
  BossScene scene;
  BossA1& boss = StandingBoss(scene, 1);
  // Two balls side by side reach it in the same step.
  Sphere& first = scene.Throw(boss);
  Sphere& second = scene.Throw(boss);
  // 0.3 to the side of the first ball, so both reach the boss together and the one point of health
  // is gone when the second is handled.
  second.transform().SetPosition(first.transform().position() + engine::Vec3{0.3f, 0, 0});
  ASSERT_TRUE(scene.StepUntil([&] { return boss.isDead; }, 60));
  scene.StepSeconds(0.3f);
  // Still 1 after 0.3 s more: the second ball was not counted on the dead boss.
  EXPECT_EQ(boss.hitCounter, 1);
  EXPECT_EQ(scene.main().numBossHits, 1);
  // A third, later, flies on through.
  engine::Ref<Sphere> late = &scene.Throw(boss);
  scene.StepSeconds(0.3f);
  ASSERT_TRUE(late);
  // Still flying, so the beaten boss neither stops the ball nor uses it up.
  EXPECT_EQ(late->status, BallStatus::Flying);
  EXPECT_EQ(boss.hitCounter, 1);
}

TEST(BossHits, ItChangesItsAttackOnTheHitItWasToldTo) {
  struct Case {
    const char* name;
    int changeAfter;
    int hits;
    bool changed;
  } cases[] = {
      {"two hits before the third", 3, 2, false},
      {"on the third", 3, 3, true},
      {"never", -1, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene scene;
    BossA1& boss = scene.Make(names::kLanternBoss, [&](BossA1& b) {
      // Ten health outlasts the longest case of six hits, so no boss dies before the check.
      b.health = 10;
      b.worldMovingPoints = {{0, 1.5f, 0}};
      b.AllowShooting = false;
      // The count includes the hit that makes the change: with 3, two hits leave the attack alone
      // and the third switches it. -1 turns the change off.
      b.changeAttackAfterHits = c.changeAfter;
      b.newAttackType = AttackType::FollowPlayer;
      b.newBullet = {names::kBossBulletZigzag};
    });
    scene.Step();
    for (int i = 0; i < c.hits; ++i) ASSERT_TRUE(scene.Hit(boss));
    // Compared with the expected flag, so a change that comes too early fails as well as one that
    // never comes. Attack and projectile must switch together.
    EXPECT_EQ(boss.attackType == AttackType::FollowPlayer, c.changed);
    EXPECT_EQ(boss.bullet.name == names::kBossBulletZigzag, c.changed);
  }
}

}  // namespace
}  // namespace zindra
