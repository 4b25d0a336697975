// The flower and its two shots: when they are armed, what a ball touching one does, and
// that shots nobody takes do not stay for ever.

#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "game/art/template_names.h"
#include "game/bosses/flower_shots.h"
#include "game/bosses/hoa_booter.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::QuietLevel;
using test::ShooterFixture;

// The test flower: it fires nothing while a test runs, unless asked to.
HoaBooter& MakeFlower(float dixuong, Vec3 velocity = {0, -2, 0}) {
  HoaBooter& flower = *engine::Instantiate(names::kFlowerBooster, {-4, 2, 0})->GetComponent<HoaBooter>();
  flower.delayBeforeFiring = 1000;
  // Height of the line at which a falling shot stops: the shot is armed once its probe is at or
  // below it.
  flower.dixuong = dixuong;
  flower.velocity = velocity;
  return flower;
}

template <class Shot>
Shot& MakeShot(const char* name, HoaBooter& flower, Vec3 at) {
  Shot& shot = *engine::Instantiate(name, at)->GetComponent<Shot>();
  // Has to be set before the next frame is stepped, because the shot takes its stop line, velocity
  // or target from its flower.
  shot.booter = &flower;
  return shot;
}

// Where the probe of a falling shot sits below the shot.
float ProbeDrop(const Flowerboster& shot) {
  return shot.transform().position().y - shot.vitridung->transform().position().y;
}

TEST(FlowerShots, AFallingShotIsArmedOnceItsProbeIsOnOrBelowTheStopLine) {
  ShooterFixture level(QuietLevel());
  struct Case {
    const char* what;
    float probeAboveLine;
    bool armedAtOnce;
  } cases[] = {{"probe below the line", -0.5f, true}, {"probe on the line", 0, true}, {"probe above it", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoaBooter& flower = MakeFlower(1.0f, {0.5f, -2, 0});
    // Made only to measure how far the probe hangs below the shot, and destroyed before any frame
    // passes.
    Flowerboster& probeOnly = MakeShot<Flowerboster>(names::kFlowerShotFalling, flower, {});
    // Adding the drop puts the probe, not the shot itself, at the wanted distance from the line at
    // height 1. In the last case the probe starts at 2 and falls 2 units a second, so it arrives
    // after about 30 frames.
    const Vec3 start{0.5f, 1.0f + c.probeAboveLine + ProbeDrop(probeOnly), 0};
    engine::Destroy(probeOnly.gameObject());
    Flowerboster& shot = MakeShot<Flowerboster>(names::kFlowerShotFalling, flower, start);
    level.Step();
    EXPECT_EQ(shot.nobom, c.armedAtOnce);
    if (c.armedAtOnce) {
      EXPECT_EQ(shot.transform().position(), start) << "an armed shot never moves";
    } else {
      const float dt = engine::Time::deltaTime;
      // The flower's velocity has no z part here, so the -1.5 comes from the shot itself. It has
      // to be gone again once the shot is armed.
      EXPECT_EQ(shot.transform().position(), start + Vec3(0.5f, -2, -1.5f) * dt);
      ASSERT_TRUE(level.StepUntil([&] { return shot.nobom; }, 60));
      EXPECT_LE(shot.vitridung->transform().position().y, flower.dixuong);
      // One frame's fall is 2 * dt. A probe no further below the line than that shows that the
      // shot stopped on the first frame that reached it.
      EXPECT_GT(shot.vitridung->transform().position().y, flower.dixuong - 2 * dt);
      EXPECT_EQ(shot.transform().position().z, 0) << "it comes to rest on the board";
    }
    engine::Destroy(shot.gameObject());
    engine::Destroy(flower.gameObject());
    // Lets the destroyed pair leave the scene before the next case makes its own.
    level.Step();
  }
}

TEST(FlowerShots, AHomingShotIsArmedOnItsTargetFromItsFirstFrame) {
  ShooterFixture level(QuietLevel());
  // The line lies far below the target, so a shot at height 2 can't owe its arming to having
  // fallen that far.
  HoaBooter& flower = MakeFlower(-10);
  engine::GameObject& target = level.engine().scene().CreateObject("Target");
  target.transform().SetPosition({1, 2, 0});
  flower.target = &target;

  Flowerdan& onTarget = MakeShot<Flowerdan>(names::kFlowerShotHoming, flower, {1, 2, 0});
  Flowerdan& away = MakeShot<Flowerdan>(names::kFlowerShotHoming, flower, {-1, 2, 0});
  // The shot has 2 units to go at speed 3, about 40 frames, which fits in the 60 allowed below.
  away.speed = 3;
  level.Step();
  EXPECT_TRUE(onTarget.nobom);
  EXPECT_FALSE(away.nobom);
  EXPECT_NEAR(away.transform().position().x, -1 + 3 * engine::Time::deltaTime, 1e-5f);
  ASSERT_TRUE(level.StepUntil([&] { return away.nobom; }, 60));
  // Compared without tolerance: the last step must end on the target itself, neither short of it
  // nor past it.
  EXPECT_EQ(away.transform().position(), (Vec3{1, 2, 0})) << "it lands exactly on the target";
}

TEST(FlowerShots, OnlyAnArmedShotGivesABombAndTakesTheBallThatTouchesIt) {
  struct Case {
    const char* what;
    bool armed;
  } cases[] = {{"unarmed", false}, {"armed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShooterFixture level(QuietLevel());
    level.StepSeconds(0.5f);
    // Above its stop line it stays unarmed, crawling; on it, it is armed.
    HoaBooter& flower = MakeFlower(c.armed ? 5.0f : -10.0f, {0, -0.001f, 0});
    // At height 2 the shot is below a line at 5, so it is armed on its first frame. With the line
    // at -10 and a fall of 0.001 a second it stays unarmed and hardly leaves the ball's way.
    Flowerboster& shot = MakeShot<Flowerboster>(names::kFlowerShotFalling, flower, {0, 2, 0});
    engine::Ref<engine::GameObject> shotObject = &shot.gameObject();
    level.Step();
    ASSERT_EQ(shot.nobom, c.armed);

    Sphere& ball = level.Fire(BallType::Sphere1, {-2, 2, 0}, {3, 2, 0});
    // An armed shot takes the ball out of play, so the ball is watched through a Ref and read
    // again only in the unarmed case.
    engine::Ref<Sphere> flying = &ball;
    level.StepSeconds(0.3f);
    EXPECT_EQ(level.shooter().LoadedType() == BallType::Bomb, c.armed);
    EXPECT_EQ(static_cast<bool>(shotObject), !c.armed) << "an armed shot is used up";
    // When the ball is taken, the game's flying state must be cleared with it; when the ball
    // passes through, the state must stay set.
    EXPECT_EQ(GameState::IsFlying(), !c.armed);
    if (!c.armed) {
      ASSERT_TRUE(flying);
      EXPECT_EQ(flying->status, BallStatus::Flying);
      EXPECT_GT(flying->transform().position().x, 1) << "the ball flew on through the shot";
    }
  }
}

TEST(FlowerShots, ABallReadsTheShotItTouchesNotTheNewestOne) {
  ShooterFixture level(QuietLevel());
  level.StepSeconds(0.5f);
  HoaBooter& crawling = MakeFlower(-10, {0, -0.001f, 0});
  // With its line at 5, this flower's shot at height -2 is armed at once, while the shot in the
  // ball's way is not. A ball that asked Flowerboster::instance would find an armed shot and be
  // taken.
  HoaBooter& resting = MakeFlower(5);
  Flowerboster& touched = MakeShot<Flowerboster>(names::kFlowerShotFalling, crawling, {0, 2, 0});
  // Made last, this armed one is Flowerboster::instance, far from the ball's way.
  Flowerboster& newest = MakeShot<Flowerboster>(names::kFlowerShotFalling, resting, {2, -2, 0});
  level.Step();
  ASSERT_EQ(Flowerboster::instance, &newest);
  ASSERT_TRUE(newest.nobom);
  ASSERT_FALSE(touched.nobom);

  engine::Ref<Sphere> ball = &level.Fire(BallType::Sphere1, {-2, 2, 0}, {3, 2, 0});
  level.StepSeconds(0.3f);
  ASSERT_TRUE(ball);
  // Still flying after crossing x = 0 means that the ball went by the unarmed state of the shot it
  // touched.
  EXPECT_EQ(ball->status, BallStatus::Flying);
  EXPECT_TRUE(GameState::IsFlying());
}

TEST(FlowerShots, AShotNobodyTakesWithersAtTheEndOfItsLife) {
  ShooterFixture level(QuietLevel());
  HoaBooter& flower = MakeFlower(5);
  Flowerboster& shot = MakeShot<Flowerboster>(names::kFlowerShotFalling, flower, {0, 2, 0});
  // Shortened before the first frame so the whole life fits in the test. The line at 5 arms the
  // shot at once, so it rests at its place and waits for a ball that never comes.
  shot.lifetime = 1;
  engine::Ref<engine::GameObject> object = &shot.gameObject();
  // Withering takes up the last kWitherSeconds of the life, so this stops halfway through it: the
  // shot still exists but is already smaller. The second wait runs half a wither time past the
  // end.
  level.StepSeconds(1 - FlowerShot::kWitherSeconds / 2);
  ASSERT_TRUE(object);
  EXPECT_LT(object->transform().localScale().x, 1) << "it shrinks away";
  level.StepSeconds(FlowerShot::kWitherSeconds);
  EXPECT_FALSE(object);
}

TEST(Flower, WindsUpThenFiresEveryDelayAndAHalf) {
  ShooterFixture level(QuietLevel());
  HoaBooter& flower = *engine::Instantiate(names::kFlowerBooster, {-3, 1, 0})->GetComponent<HoaBooter>();
  // A delay of 1 s plus half a second of wind-up gives a shot every 1.5 s. The checks fall at 1.2
  // s, winding up with no shot yet, at 1.6 s with one, at 3.0 s still with one, and at 3.2 s with
  // two.
  flower.delayBeforeFiring = 1;
  flower.BosterBullet = {names::kFlowerShotFalling};
  flower.dixuong = 0;
  // Long enough for the first shot to be still in the scene when the second is counted. The flower
  // must pass this value on to its shots, which is checked on the first one.
  flower.shotLifetime = 30;
  // Counts the shots present at the moment of the call, not all those ever fired.
  auto shots = [&] { return level.engine().scene().FindObjectsOfType<Flowerboster>().size(); };

  level.StepSeconds(1.2f);
  EXPECT_EQ(flower.skeletonAnimation->AnimationName(0), "ban");
  EXPECT_EQ(shots(), 0u);
  level.StepSeconds(0.4f);
  ASSERT_EQ(shots(), 1u);
  const Flowerboster& first = *level.engine().scene().FindObjectsOfType<Flowerboster>()[0];
  EXPECT_EQ(first.booter.get(), &flower);
  EXPECT_FLOAT_EQ(first.lifetime, 30);
  level.StepSeconds(1.4f);
  EXPECT_EQ(shots(), 1u);
  level.StepSeconds(0.2f);
  EXPECT_EQ(shots(), 2u);
}

}  // namespace
}  // namespace zindra
