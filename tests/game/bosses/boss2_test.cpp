// The seed thrower (Boss2): its cycle over the stands, its timed shots, the missiles the
// level sends it for runs of its colour, and what becomes of missiles once it is gone.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "game/art/template_names.h"
#include "game/bosses/boss2.h"
#include "game/bosses/boss_effects.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/progress/currency_controller.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BossScene;

// SeedThrowerLevel makes this the colour that sends missiles, and the runs below are built from
// it.
constexpr BallType kHurts = BallType::Sphere3;

// The colour is set even when boss2 is false, so in that case the flag alone holds the missile
// back.
Attacks SeedThrowerLevel(bool boss2 = true) {
  Attacks level;
  level.boss2 = boss2;
  level.boss2_ballType = kHurts;
  return level;
}

// The defaults are written before setup runs, so a test can override any of them, and the first
// frame comes after both. A missing template throws, which ends the test before a null boss is
// used.
Boss2& MakeBoss(BossScene& scene, const std::function<void(Boss2&)>& setup = {}) {
  engine::GameObject* made = engine::Instantiate(names::kBoss2);
  Boss2* boss = made ? made->GetComponent<Boss2>() : nullptr;
  if (!boss) throw std::runtime_error("no seed thrower template");
  boss->positions = {{-1.5f, 2, 0}, {1.5f, 2, 0}, {0, 3, 0}};
  // Strength 2 means 6 health, as one missile leaves 5; strength 1 means 3.
  boss->hearts.heartStrength = 2;
  // Long enough that a test of a few seconds sees no shot. The test about throwing sets its own
  // interval.
  boss->fireInterval = 30;
  if (setup) setup(*boss);
  scene.Step();
  return *boss;
}

// An exploded run: balls of `types` side by side on a line, 0.52 apart.
std::vector<Sphere*> ExplodedRun(const std::vector<BallType>& types) {
  std::vector<Sphere*> balls;
  for (size_t i = 0; i < types.size(); ++i) {
    Sphere* ball = SphereController::Spawn(types[i]);
    if (!ball) throw std::runtime_error("no ball template");
    // Three balls stand at x = -1, -0.48 and 0.04, so their middle is -0.48. A fourth at 0.56
    // moves the middle to -0.22. The missile test expects exactly these starting points.
    ball->transform().SetPosition({-1 + 0.52f * static_cast<float>(i), -1.5f, 0});
    balls.push_back(ball);
  }
  return balls;
}

TEST(SeedThrower, MovesToTheNextStandInACycleEvery25Seconds) {
  BossScene scene(SeedThrowerLevel());
  // With a fourth stand, four jumps make a full cycle and the last position is the first stand
  // again.
  Boss2& boss = MakeBoss(scene, [](Boss2& b) { b.positions.push_back({0, 1, 0}); });
  std::vector<Vec3> visited{boss.transform().position()};
  EXPECT_EQ(scene.Played(), (std::vector<std::string>{"Boss2_Het", "Boss2_Move"}));
  for (int jump = 0; jump < 4; ++jump) {
    scene.StepSeconds(25);
    visited.push_back(boss.transform().position());
  }
  // Each stand one unit toward the viewer.
  EXPECT_EQ(visited, (std::vector<Vec3>{{-1.5f, 2, -1}, {1.5f, 2, -1}, {0, 3, -1}, {0, 1, -1}, {-1.5f, 2, -1}}));
  // A hit does not move it.
  boss.OnHit();
  EXPECT_EQ(boss.transform().position(), visited.back());
}

TEST(SeedThrower, ThrowsEveryIntervalAtTheShooterAndEachShotGoesWhenItArrives) {
  BossScene scene(SeedThrowerLevel());
  // Shots take longer to arrive than the boss takes to throw the next.
  Boss2& boss = MakeBoss(scene, [](Boss2& b) {
    b.fireInterval = 1.5f;
    b.fireSpeed = 2.5f;
  });
  scene.ClearPlayed();
  // 1.4 s and then 1.6 s lie on either side of the throw due at 1.5 s.
  scene.StepSeconds(1.4f);
  EXPECT_FALSE(boss.fire);
  scene.StepSeconds(0.2f);
  ASSERT_TRUE(boss.fire);
  EXPECT_EQ(boss.fire->name(), names::kBoss2Fire);
  EXPECT_EQ(boss.skeleton->AnimationName(0), "attack");
  EXPECT_EQ(scene.Played(), (std::vector<std::string>{"Boss2"}));
  // boss.fire moves on to the newest shot, so this one needs its own reference, which turns false
  // when the shot is destroyed.
  engine::Ref<engine::GameObject> first = boss.fire;

  // Now at 3.1 s, just past the second throw at 3.0 s.
  scene.StepSeconds(1.5f);
  ASSERT_TRUE(first) << "still on its way";
  EXPECT_NE(boss.fire.get(), first.get());
  engine::Ref<engine::GameObject> second = boss.fire;
  ASSERT_TRUE(scene.StepUntil([&] { return !first; }, 600));
  // The first shot's end must not take the second with it. Later throws go on during these waits,
  // and they must not remove an earlier shot either.
  EXPECT_TRUE(second);
  ASSERT_TRUE(scene.StepUntil([&] { return !second; }, 600));
  // Paused under a dialog, it throws nothing.
  GameState::pauseGame = true;
  scene.ClearPlayed();
  // Three seconds cover two throw intervals, so a boss that ignored the pause would be heard.
  scene.StepSeconds(3);
  EXPECT_TRUE(scene.Played().empty());
  // The flag is static and not part of this scene, so it is put back by hand.
  GameState::pauseGame = false;
}

TEST(SeedThrower, EachMissileCostsAHitAndTheLastWinsAfterTheGem) {
  BossScene scene(SeedThrowerLevel());
  // One point per heart gives 3 health, so the third hit kills.
  Boss2& boss = MakeBoss(scene, [](Boss2& b) { b.hearts.heartStrength = 1; });
  engine::Ref<Boss2> alive = &boss;
  const int balance = CurrencyController::GetBalance();
  scene.ClearPlayed();
  boss.OnHit();
  EXPECT_EQ(boss.GetHealth(), 2);
  EXPECT_EQ(scene.Played(), (std::vector<std::string>{"Boss2_hit"}));
  boss.OnHit();
  boss.OnHit();
  EXPECT_TRUE(boss.isDead);
  EXPECT_FALSE(boss.collider->enabled());
  // A fourth hit on the dead boss must change nothing: health stays at 0 and the level still
  // counts 3 hits.
  boss.OnHit();
  EXPECT_EQ(boss.GetHealth(), 0);
  EXPECT_EQ(scene.main().numBossHits, 3);
  // The win and the credit are checked once the gem's time has passed, with 0.1 s to spare. The
  // boss itself is expected to go only in the further wait below.
  scene.StepSeconds(kBeatenBossGemSeconds + 0.1f);
  EXPECT_TRUE(scene.main().isWin);
  EXPECT_EQ(CurrencyController::GetBalance(), balance + kBeatenBossCredit);
  scene.StepSeconds(kBeatenBossRemoveSeconds + 0.1f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Boss2::instance, nullptr);
}

TEST(SeedThrower, OnlyARunAllOfItsColourSendsAMissileFromTheRunsMiddle) {
  struct Case {
    const char* what;
    bool boss2Level;
    std::vector<BallType> run;
    bool sends;
    Vec3 from;
  } cases[] = {
      {"a run of three", true, {kHurts, kHurts, kHurts}, true, {-0.48f, -1.5f, 0}},
      {"a run of four", true, {kHurts, kHurts, kHurts, kHurts}, true, {-0.22f, -1.5f, 0}},
      {"a run with one other colour", true, {kHurts, kHurts, BallType::Sphere1, kHurts}, false, {}},
      {"a run of another colour", true, {BallType::Sphere1, BallType::Sphere1, BallType::Sphere1}, false, {}},
      {"no seed thrower in the level", false, {kHurts, kHurts, kHurts}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own scene and boss, so a missile or lost health cannot carry over to the
    // next.
    BossScene scene(SeedThrowerLevel(c.boss2Level));
    Boss2& boss = MakeBoss(scene);
    scene.main().HitBoss2(ExplodedRun(c.run));
    engine::Ref<engine::GameObject> missile = scene.main().missile;
    EXPECT_EQ(static_cast<bool>(missile), c.sends);
    if (!c.sends) continue;
    // No frame has run since HitBoss2, so the missile is still where it started.
    EXPECT_LT(Vec3::Distance(missile->transform().position(), c.from), 1e-4f);
    ASSERT_TRUE(scene.StepUntil([&] { return !missile; }, 300));
    // One missile costs one of the 6 points.
    EXPECT_EQ(boss.GetHealth(), 5);
  }
}

TEST(SeedThrower, MissilesStillFlyingCountEachAndDoNothingOnceTheBossIsGone) {
  BossScene scene(SeedThrowerLevel());
  Boss2& boss = MakeBoss(scene);
  // Two runs in quick succession: both missiles land.
  scene.main().HitBoss2(ExplodedRun({kHurts, kHurts, kHurts}));
  // Three frames are too few for the first missile to land, so the second sets out while it is
  // still flying.
  scene.Step(3);
  scene.main().HitBoss2(ExplodedRun({kHurts, kHurts, kHurts}));
  scene.StepSeconds(2);
  // 6 less one for each missile. If the second replaced the first, this would be 5.
  EXPECT_EQ(boss.GetHealth(), 4);
  // The boss goes while a missile flies to it.
  scene.main().HitBoss2(ExplodedRun({kHurts, kHurts, kHurts}));
  engine::Ref<engine::GameObject> missile = scene.main().missile;
  ASSERT_TRUE(missile);
  // The missile loses its target in flight; it must still end by itself within 300 frames.
  engine::Destroy(boss.gameObject());
  scene.Step();
  EXPECT_EQ(Boss2::instance, nullptr);
  ASSERT_TRUE(scene.StepUntil([&] { return !missile; }, 300)) << "it lands and goes, harmlessly";
  // With no boss left, a run sends nothing.
  scene.main().HitBoss2(ExplodedRun({kHurts, kHurts, kHurts}));
  // The earlier missile has gone, so a set reference here could only be a new one.
  EXPECT_FALSE(scene.main().missile);
}

}  // namespace
}  // namespace zindra
