// The bosses on stands hurt by flying balls (the ember kiln, the frost spirit and the storm
// bell): their walk over the stands, their shots, what counts as a hit, the hit after the
// last one, the shield rhythm, and the victory.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_effects.h"
#include "game/bosses/stand_boss.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/progress/currency_controller.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BossScene;

const std::vector<Vec3> kStands{{-1.5f, 2, 0}, {0, 2.8f, 0}, {1.5f, 2, 0}};

// A boss of template `name` on kStands, its first frame run.
StandBoss& MakeBoss(BossScene& scene, const char* name, const std::function<void(StandBoss&)>& setup = {}) {
  engine::GameObject* made = engine::Instantiate(name);
  StandBoss* boss = made ? made->GetComponent<StandBoss>() : nullptr;
  if (!boss) throw std::runtime_error(std::string("no boss template ") + name);
  boss->positions = kStands;
  boss->hearts.heartStrength = 3;
  if (setup) setup(*boss);
  scene.Step();
  return *boss;
}

// Throws a ball at the boss and steps until it has cost a hit; false when it never did.
bool Hit(BossScene& scene, StandBoss& boss) {
  const int before = boss.GetHealth();
  scene.ThrowAt(boss.transform().position());
  return scene.StepUntil([&] { return boss.GetHealth() < before; }, 60);
}

struct Dressing {
  const char* name;
  const char* shot;
  const char* fire1;
  const char* fire2;
  float standZ;  // added to the configured stand
};
const Dressing kDressings[] = {
    {names::kBoss4, names::kDanLua, "ban", "ban", -1},
    {names::kBoss6, names::kDanIce, "ban tay phai", "ban tay trai", -1},
    {names::kBoss7, names::kDanLua1, "ban", "ban", 0},
};

TEST(StandBoss, WalksItsStandsBackAndForthAtEachTimedJumpAndEachHit) {
  for (const Dressing& d : kDressings) {
    SCOPED_TRACE(d.name);
    BossScene scene;
    StandBoss& boss = MakeBoss(scene, d.name);
    auto standsOn = [&](int stand) {
      const Vec3 want = kStands[static_cast<size_t>(stand)] + Vec3{0, 0, d.standZ};
      return Vec3::Distance(boss.transform().position(), want) < 1e-4f;
    };
    EXPECT_TRUE(standsOn(0)) << "on the first stand from its first frame";
    scene.StepSeconds(24.9f);
    EXPECT_TRUE(standsOn(0));
    scene.StepSeconds(0.2f);
    EXPECT_TRUE(standsOn(1)) << "25 s later";
    ASSERT_TRUE(Hit(scene, boss));
    EXPECT_TRUE(standsOn(2));
    ASSERT_TRUE(Hit(scene, boss));
    EXPECT_TRUE(standsOn(1));
    ASSERT_TRUE(Hit(scene, boss));
    EXPECT_TRUE(standsOn(0));
    ASSERT_TRUE(Hit(scene, boss));
    EXPECT_TRUE(standsOn(1));
  }
}

TEST(StandBoss, FiresFromItsTwoPointsInTurnAlongACurveAtTheShooter) {
  for (const Dressing& d : kDressings) {
    SCOPED_TRACE(d.name);
    BossScene scene;
    StandBoss& boss = MakeBoss(scene, d.name, [](StandBoss& b) { b.fireSpeed = 5; });
    // Its first frame jumped onto the first stand and fired from the first point.
    ASSERT_TRUE(boss.fire1);
    EXPECT_EQ(boss.fire1->name(), d.shot);
    EXPECT_EQ(boss.skeleton->AnimationName(0), d.fire1);
    EXPECT_FALSE(boss.fire2);
    const Vec3 cannon = BossScene::kCannonAt;
    // The shot bows off the straight line on its way.
    scene.StepSeconds(0.8f);
    const Vec3 start = boss.fireTr1->transform().position();
    const Vec3 now = boss.fire1->transform().position();
    const Vec3 line = (cannon - start).Normalized();
    const Vec3 fromStart = now - start;
    EXPECT_GT((fromStart - line * Vec3::Dot(fromStart, line)).Magnitude(), 0.05f);
    engine::Ref<engine::GameObject> first = boss.fire1;
    ASSERT_TRUE(scene.StepUntil([&] { return !engine::Tween::IsTweening(*first); }, 300));
    EXPECT_LT(Vec3::Distance(first->transform().position(), cannon), 1e-3f);
    // Its arrival clears the latest shots a moment later; the next comes after that.
    scene.StepSeconds(StandBoss::kShotLinger + 0.1f);

    ASSERT_TRUE(Hit(scene, boss));
    ASSERT_TRUE(boss.fire2);
    EXPECT_EQ(boss.skeleton->AnimationName(0), d.fire2);
    engine::Ref<engine::GameObject> second = boss.fire2;
    ASSERT_TRUE(scene.StepUntil([&] { return !second || !engine::Tween::IsTweening(*second); }, 300));
    // The frost spirit's ice may be used up by a ball on its way; here there are none.
    ASSERT_TRUE(second);
    EXPECT_LT(Vec3::Distance(second->transform().position(), cannon + StandBoss::kSecondAim), 1e-3f);
  }
}

TEST(StandBoss, TheFirstShotToArriveTakesTheLatestShotsWithItEvenInMidFlight) {
  BossScene scene;
  // The opening shot has the shortest way to go.
  StandBoss& boss = MakeBoss(scene, names::kBoss4, [](StandBoss& b) {
    b.fireSpeed = 2;
    b.positions = {{0, 0, 0}, {0, 3, 0}, {0, 3, 0}};
  });
  engine::Ref<engine::GameObject> opening = boss.fire1;
  // Two hits at once: one shot from each point, both on their way while the opening shot
  // is still flying.
  ASSERT_TRUE(Hit(scene, boss));
  ASSERT_TRUE(Hit(scene, boss));
  engine::Ref<engine::GameObject> second = boss.fire2, third = boss.fire1;
  ASSERT_TRUE(opening && second && third && third.get() != opening.get());
  ASSERT_TRUE(scene.StepUntil([&] { return !engine::Tween::IsTweening(*opening); }, 600));
  scene.StepSeconds(StandBoss::kShotLinger - 0.1f);
  EXPECT_TRUE(second && third);
  EXPECT_TRUE(engine::Tween::IsTweening(*second) && engine::Tween::IsTweening(*third)) << "still in mid-flight";
  scene.StepSeconds(0.2f);
  EXPECT_FALSE(second);
  EXPECT_FALSE(third);
  // The shot that arrived does not stay on the shooter either, though it was no longer
  // the latest from its point.
  EXPECT_FALSE(opening);
}

TEST(StandBoss, AFlyingBallCountsOnlyWithTheTagItsKindAsksFor) {
  struct Case {
    const char* name;
    const char* tag;
    bool counts;
  } cases[] = {
      {names::kBoss4, "Sphere", true}, {names::kBoss4, "Untagged", true},  {names::kBoss6, "Sphere", true},
      {names::kBoss6, "Untagged", false}, {names::kBoss7, "Sphere", true}, {names::kBoss7, "Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " and a ball tagged " + c.tag);
    BossScene scene;
    StandBoss& boss = MakeBoss(scene, c.name);
    scene.ClearPlayed();
    Sphere& ball = scene.ThrowAt(boss.transform().position());
    ball.gameObject().SetTag(c.tag);
    engine::Ref<Sphere> thrown = &ball;
    scene.StepSeconds(0.4f);
    EXPECT_EQ(boss.GetHealth(), c.counts ? 8 : 9);
    EXPECT_EQ(!thrown, c.counts) << "a ball that counts goes into the boss";
    if (c.counts) {
      EXPECT_EQ(scene.Played(), (std::vector<std::string>{"Boss2_hit", "Boss2", "Boss1"}));
      EXPECT_EQ(scene.main().numBossHits, 1);
    }
  }
  // A ball rolling in a chain never counts.
  BossScene scene;
  StandBoss& boss = MakeBoss(scene, names::kBoss4);
  Sphere& rolling = scene.ThrowAt(boss.transform().position());
  rolling.status = BallStatus::Moving;
  rolling.transform().SetPosition(boss.transform().position());
  scene.StepSeconds(0.3f);
  EXPECT_EQ(boss.GetHealth(), 9);
}

TEST(StandBoss, ContactsAfterTheLastHitChangeNothing) {
  BossScene scene;
  StandBoss& boss = MakeBoss(scene, names::kBoss4, [](StandBoss& b) { b.hearts.heartStrength = 1; });
  ASSERT_TRUE(Hit(scene, boss));
  ASSERT_TRUE(Hit(scene, boss));
  // Two balls touch it in the same step; the first is its last hit.
  engine::Ref<Sphere> one = &scene.ThrowAt(boss.transform().position());
  engine::Ref<Sphere> two = &scene.ThrowAt(boss.transform().position());
  scene.StepSeconds(0.3f);
  EXPECT_TRUE(boss.isDead);
  EXPECT_EQ(boss.GetHealth(), 0);
  EXPECT_EQ(scene.main().numBossHits, 3);
  EXPECT_NE(!one, !two) << "one ball went in, the other flies on";
  boss.MMMOnHit();
  EXPECT_EQ(boss.GetHealth(), 0);
  EXPECT_EQ(scene.main().numBossHits, 3);
}

TEST(StandBoss, TheShieldBlinksOnItsRhythmAndShowsAtEveryHitOnlyWhenSet) {
  for (bool isSet : {true, false}) {
    SCOPED_TRACE(isSet ? "rhythm on" : "rhythm off");
    BossScene scene;
    StandBoss& boss = MakeBoss(scene, names::kBoss6, [isSet](StandBoss& b) {
      b.isSet = isSet;
      b.fireInterval = 2;
    });
    const engine::GameObject& shield = *boss.Protect;
    std::vector<bool> shown{shield.activeSelf()};
    scene.StepSeconds(2.1f);  // first tick
    shown.push_back(shield.activeSelf());
    scene.StepSeconds(2.0f);  // second tick
    shown.push_back(shield.activeSelf());
    ASSERT_TRUE(Hit(scene, boss));
    shown.push_back(shield.activeSelf());
    scene.StepSeconds(1.8f);  // third tick, after the hit
    shown.push_back(shield.activeSelf());
    scene.StepSeconds(2.0f);
    shown.push_back(shield.activeSelf());
    if (isSet)
      EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true}));
    else
      EXPECT_EQ(shown, std::vector<bool>(6, false)) << "the shield keeps its template state";
  }
}

TEST(StandBoss, HoldsItsJumpsAndShieldWhileTheGameIsPaused) {
  BossScene scene;
  StandBoss& boss = MakeBoss(scene, names::kBoss4, [](StandBoss& b) {
    b.isSet = true;
    b.fireInterval = 2;
  });
  const Vec3 first = boss.transform().position();
  GameState::pauseGame = true;
  scene.StepSeconds(30);
  EXPECT_EQ(boss.transform().position(), first);
  EXPECT_FALSE(boss.Protect->activeSelf());
  GameState::pauseGame = false;
  scene.StepSeconds(2.1f);
  EXPECT_TRUE(boss.Protect->activeSelf());
  scene.StepSeconds(23);
  EXPECT_NE(boss.transform().position(), first) << "25 s of play later";
}

TEST(StandBoss, TheLastHitWinsAfterTheGemWithTheRewardAndThenTheBossGoes) {
  BossScene scene;
  StandBoss& boss = MakeBoss(scene, names::kBoss7, [](StandBoss& b) { b.hearts.heartStrength = 1; });
  engine::Ref<StandBoss> alive = &boss;
  const auto& display = *boss.gameObject().GetComponentInChildren<HealthBoss7>();
  ASSERT_TRUE(Hit(scene, boss));
  scene.Step();
  EXPECT_EQ(display.HealthValue->text, "2");
  EXPECT_FLOAT_EQ(display.hearts[2]->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(display.hearts[1]->transform().localScale().x, 1);
  const int balance = CurrencyController::GetBalance();
  ASSERT_TRUE(Hit(scene, boss));
  ASSERT_TRUE(Hit(scene, boss));
  EXPECT_TRUE(boss.isDead);
  EXPECT_FALSE(boss.collider->enabled());
  EXPECT_TRUE(scene.main().bossBeaten);
  // Beaten, it still jumps but throws nothing.
  const engine::GameObject* lastShot = boss.fire1.get();
  const Vec3 before = boss.transform().position();
  boss.UpdatePosition();
  EXPECT_NE(boss.transform().position(), before);
  EXPECT_EQ(boss.fire1.get(), lastShot);
  scene.StepSeconds(2.4f);
  EXPECT_FALSE(scene.main().isWin);
  EXPECT_EQ(CurrencyController::GetBalance(), balance);
  scene.StepSeconds(0.2f);
  EXPECT_TRUE(scene.main().isWin);
  EXPECT_EQ(CurrencyController::GetBalance(), balance + kBeatenBossCredit);
  EXPECT_TRUE(alive);
  scene.StepSeconds(0.3f);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace zindra
