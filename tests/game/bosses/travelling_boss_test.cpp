// The tiki and the clockwork owl: their pairs of shots at the shooter, what costs them a
// hit, their death that wins the level at once, and hits that come after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/boss10.h"
#include "game/bosses/boss1plus.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::GameObject;
using engine::Vec3;
using test::BossScene;

constexpr Vec3 kBossAt{0, 1, 0};
// Three hearts in each template.
constexpr int kHearts = 3;

struct Kind {
  const char* name;
  bool tiki;
  const char* firstAnimation;
  const char* secondAnimation;
};
const Kind kKinds[] = {{names::kBossPlus, true, "bantayphai", "bantaytrai"}, {names::kBoss10, false, "ban", "ban"}};

TravellingBoss& Make(const Kind& kind, int heartStrength) {
  GameObject& object = *engine::Instantiate(kind.name, kBossAt);
  auto* boss = object.GetComponent<TravellingBoss>();
  boss->hearts.heartStrength = heartStrength;
  boss->fireSpeed = 30;
  return *boss;
}

// Where a ball hurts the boss: the tiki's heart gem, the owl's body.
Vec3 WeakSpot(const TravellingBoss& boss) { return boss.HitArea()->transform().position(); }

// A ball of the scene's templates at `at`, rolling (not placed on any chain) or flying up.
Sphere& Ball(Vec3 at, BallStatus status) {
  Sphere& ball = *SphereController::Spawn(BallType::Sphere1);
  ball.transform().SetPosition(at);
  if (status == BallStatus::Flying) {
    ball.flyingDirection = {0, 1, 0};
    ball.Fly();
  } else {
    ball.status = status;
  }
  return ball;
}

// The way each boss is hurt: a shot flying into the owl, any ball on the tiki's gem.
void HitOnce(BossScene& scene, const Kind& kind, TravellingBoss& boss) {
  const int before = boss.GetHealth();
  const Vec3 spot = WeakSpot(boss);
  engine::Ref<Sphere> ball =
      kind.tiki ? &Ball(spot, BallStatus::Moving) : &Ball(spot - Vec3{0, 1.5f, 0}, BallStatus::Flying);
  ASSERT_TRUE(scene.StepUntil([&] { return boss.GetHealth() < before; }, 30));
  if (ball) engine::Destroy(ball->gameObject());
  scene.Step();
}

const std::string& Playing(const TravellingBoss& boss) {
  return boss.gameObject().GetComponentInChildren<engine::SkeletonAnimation>()->AnimationName(0);
}

TEST(TravellingBoss, FiresAPairOfShotsInTurnAtTheShooterAndBelowIt) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    BossScene scene;
    TravellingBoss& boss = Make(kind, 2);
    scene.Step();
    scene.ClearPlayed();
    boss.Fire();
    EXPECT_EQ(Playing(boss), kind.firstAnimation);
    EXPECT_EQ(scene.Played(), std::vector<std::string>{"Boss2"});
    engine::Ref<GameObject> first = boss.fire1;
    scene.StepSeconds(0.3f);
    ASSERT_TRUE(first);
    EXPECT_LT(Vec3::Distance(first->transform().position(), BossScene::kCannonAt), 0.01f);
    scene.StepSeconds(TravellingBoss::kShotCleanup);
    EXPECT_FALSE(first) << "half a second after it landed";
    boss.Fire();
    EXPECT_EQ(Playing(boss), kind.secondAnimation);
    engine::Ref<GameObject> second = boss.fire2;
    scene.StepSeconds(0.3f);
    ASSERT_TRUE(second);
    EXPECT_LT(Vec3::Distance(second->transform().position(), BossScene::kCannonAt + TravellingBoss::kLowShot), 0.01f);
    // The next pair starts from the first fire point again.
    boss.Fire();
    EXPECT_EQ(Playing(boss), kind.tiki ? kind.firstAnimation : "ban");
    // The landed shot's clean-up takes the latest shot of each point, this one in mid-flight.
    engine::Ref<GameObject> third = boss.fire1;
    scene.StepSeconds(TravellingBoss::kShotCleanup);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
  }
}

TEST(TravellingBoss, ABeatenBossFiresNothingAndAShotLandingAfterItsBossIsGoneIsRemoved) {
  BossScene scene;
  TravellingBoss& boss = Make(kKinds[1], 2);
  scene.Step();
  boss.Fire();
  engine::Ref<GameObject> shot = boss.fire1;
  boss.isDead = true;
  boss.Fire();
  EXPECT_FALSE(boss.fire2);
  engine::Destroy(boss.gameObject());
  scene.StepSeconds(0.6f);
  EXPECT_FALSE(shot) << "not left lying at the shooter's feet";
}

TEST(TravellingBoss, EveryHitCostsOneAndTheLastWinsAtOnceTheBossGoingAMomentLater) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    BossScene scene;
    TravellingBoss& boss = Make(kind, 2);
    engine::Ref<GameObject> object = &boss.gameObject();
    scene.Step();
    ASSERT_EQ(boss.GetHealth(), kHearts * 2);
    scene.ClearPlayed();
    HitOnce(scene, kind, boss);
    EXPECT_EQ(boss.GetHealth(), kHearts * 2 - 1);
    std::vector<std::string> played = scene.Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "Boss2_hit"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "Boss1"), played.end());
    EXPECT_EQ(Playing(boss), "trungdan");
    // The health display shows the hits left.
    scene.Step();
    auto* text = boss.gameObject().GetComponentInChildren<engine::TextRenderer>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, std::to_string(kHearts * 2 - 1));
    while (boss.GetHealth() > 1) HitOnce(scene, kind, boss);
    EXPECT_FALSE(scene.main().isWin);
    boss.MMMOnHit();
    EXPECT_TRUE(boss.isDead);
    EXPECT_TRUE(scene.main().isWin) << "won at once";
    EXPECT_TRUE(scene.main().bossBeaten);
    EXPECT_FALSE(boss.collider->enabled());
    scene.StepSeconds(TravellingBoss::kRemoveDelay - 0.05f);
    EXPECT_TRUE(object);
    scene.StepSeconds(0.1f);
    EXPECT_FALSE(object);
  }
}

// Two balls that reach the boss in the step of its last hit: the second changes nothing.
TEST(TravellingBoss, HitsAfterTheLastOneChangeNothing) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    BossScene scene;
    TravellingBoss& boss = Make(kind, 1);
    scene.Step();
    boss.MMMOnHit();
    boss.MMMOnHit();
    ASSERT_EQ(boss.GetHealth(), 1);
    const Vec3 spot = WeakSpot(boss);
    const BallStatus how = kind.tiki ? BallStatus::Moving : BallStatus::Flying;
    const Vec3 from = kind.tiki ? spot : spot - Vec3{0, 1, 0};
    Ball(from - Vec3{0.05f, 0, 0}, how);
    Ball(from + Vec3{0.05f, 0, 0}, how);
    // Within the 0.3 s the beaten boss stays.
    scene.Step(10);
    EXPECT_EQ(boss.GetHealth(), 0);
    EXPECT_EQ(scene.main().numBossHits, kHearts);
    boss.MMMOnHit();
    EXPECT_EQ(boss.GetHealth(), 0);
  }
}

TEST(TravellingBoss, TheOwlTakesOnlyShotsAndUsesThemUp) {
  BossScene scene;
  TravellingBoss& owl = Make(kKinds[1], 2);
  scene.Step();
  engine::Ref<Sphere> rolling = &Ball(WeakSpot(owl), BallStatus::Moving);
  scene.Step(5);
  EXPECT_EQ(owl.GetHealth(), kHearts * 2) << "a rolling ball costs the owl nothing";
  engine::Destroy(rolling->gameObject());
  engine::Ref<Sphere> shot = &Ball(WeakSpot(owl) - Vec3{0, 1.5f, 0}, BallStatus::Flying);
  ASSERT_TRUE(scene.StepUntil([&] { return owl.GetHealth() < kHearts * 2; }, 30));
  scene.Step();
  EXPECT_FALSE(shot) << "used up";
  EXPECT_FALSE(GameState::IsFlying()) << "its flight is over";
}

TEST(TravellingBoss, AnyBallOnTheTikisGemCostsAHitAndGoesOnItsWay) {
  BossScene scene;
  TravellingBoss& tiki = Make(kKinds[0], 2);
  scene.Step();
  engine::Ref<Sphere> rolling = &Ball(WeakSpot(tiki), BallStatus::Moving);
  scene.Step(3);
  EXPECT_EQ(tiki.GetHealth(), kHearts * 2 - 1) << "a rolling chain ball hurts it too";
  ASSERT_TRUE(rolling);
  EXPECT_EQ(rolling->status, BallStatus::Moving);
  engine::Destroy(rolling->gameObject());
  // A shot passes through the gem: it costs a hit and flies on.
  engine::Ref<Sphere> shot = &Ball(WeakSpot(tiki) - Vec3{0, 1.5f, 0}, BallStatus::Flying);
  ASSERT_TRUE(scene.StepUntil([&] { return tiki.GetHealth() < kHearts * 2 - 1; }, 30));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->status, BallStatus::Flying);
  EXPECT_TRUE(GameState::IsFlying());
}

TEST(TravellingBoss, TheInstanceIsClearedWhenItsBossIsRemoved) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    BossScene scene;
    TravellingBoss& boss = Make(kind, 1);
    auto instance = [&] {
      return kind.tiki ? static_cast<TravellingBoss*>(Boss1plus::instance) : Boss10::instance;
    };
    EXPECT_EQ(instance(), &boss);
    engine::Destroy(boss.gameObject());
    scene.Step();
    EXPECT_EQ(instance(), nullptr);
  }
}

}  // namespace
}  // namespace zindra
