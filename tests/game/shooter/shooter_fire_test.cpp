/*
 * Drives the shooter through a level fixture: touches, aiming, level set-up, the reasons not to
 * fire, and stuns from boss fire. A shot comes from a press handled during Step or from calling
 * AimAndFire directly. It becomes `flyingBall` and keeps the board busy until it is gone, and only
 * then can the next one leave. Each test builds its own level and steps it before firing, so that
 * the shooter is set up and loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/shooter/on_detect_circle.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::kDown;
using test::QuietLevel;
using test::ShooterFixture;

// Counts by status over the whole scene, since `flyingBall` holds one ball and would not reveal a
// second in the air.
int FlyingBalls(ShooterFixture& level) {
  int flying = 0;
  for (Sphere* ball : level.engine().scene().FindObjectsOfType<Sphere>())
    if (ball->status == Sphere::Status::Flying) ++flying;
  return flying;
}

TEST(ShooterFire, HeldTouchFiresOneShotPerQuietBoard) {
  ShooterFixture level(QuietLevel());
  level.Step();
  level.PressAt(kDown);
  // A shot is seen on many frames but enters the set once. The addresses are only compared, never
  // followed, as the balls may be gone.
  std::set<const Sphere*> shots;
  for (int frame = 0; frame < 150; ++frame) {
    level.Step();
    ASSERT_LE(FlyingBalls(level), 1) << "frame " << frame;
    if (Sphere* shot = level.shooter().flyingBall.get()) shots.insert(shot);
  }
  // Each shot needs about half a second to leave the field: a stream, not a shot a frame.
  EXPECT_GE(shots.size(), 3u);
  EXPECT_LE(shots.size(), 6u);

  level.Release(kDown);
  // Gives a shot already under way at the release time to finish, so that `last` is taken from a
  // settled board.
  level.Step(60);
  const Sphere* last = level.shooter().flyingBall.get();
  level.Step(30);
  EXPECT_EQ(level.shooter().flyingBall.get(), last) << "a released pointer fires nothing";
  EXPECT_TRUE(GameState::IsNormal());
}

// A mouse click or a quick tap can go down and up between two frames: it still fires, once.
TEST(ShooterFire, TapShorterThanAFrameFiresOneShot) {
  ShooterFixture level(QuietLevel());
  level.Step();
  // Both events are queued before any frame runs, so the shooter sees the press and the release in
  // the same step.
  level.PressAt(kDown);
  level.Release(kDown);
  level.Step();
  EXPECT_EQ(FlyingBalls(level), 1);
  level.Step(90);
  EXPECT_EQ(FlyingBalls(level), 0) << "one shot, gone off the field; nothing more";
}

TEST(ShooterFire, ShotLeavingTheFieldIsDiscardedAndFreesTheNextShot) {
  ShooterFixture level(QuietLevel());
  level.Step();
  ASSERT_TRUE(level.shooter().AimAndFire(kDown));
  // A Ref reads as null once its ball is destroyed, which is what the wait below looks for; a
  // plain pointer would not change.
  engine::Ref<Sphere> shot = level.shooter().flyingBall;
  level.Step();
  EXPECT_FALSE(level.shooter().AimAndFire(kDown)) << "the board is busy while the ball flies";
  ASSERT_TRUE(level.StepUntil([&] { return !shot; }, 120));
  EXPECT_TRUE(GameState::IsNormal());
  EXPECT_TRUE(level.shooter().AimAndFire(kDown));
}

TEST(ShooterFire, BallsOutsideTheFieldThatAreNotFlyingStay) {
  ShooterFixture level(QuietLevel());
  level.Step();
  Sphere* loaded = level.shooter().LoadedBall();
  ASSERT_NE(loaded, nullptr);
  // The loaded ball goes up with the cannon, well outside the field. It must stay because its
  // status is Preparing and not Flying.
  level.cannon().SetPosition({0, 20, 0});
  level.Step(5);
  EXPECT_EQ(level.shooter().LoadedBall(), loaded);
  EXPECT_EQ(loaded->status, Sphere::Status::Preparing);
}

TEST(ShooterFire, AimingKinds) {
  struct Case {
    const char* kind;
    Vec3 target;
    Vec3 direction;     // the shot's
    Vec3 cannonAt;      // after the shot
    Vec3 currentAfter;  // the shooter's currentDirection
  };
  // With Rotate the cannon stays at the origin and the direction is the target scaled to length
  // one: (3, 4) has length 5, giving (0.6, 0.8). With Up and Down it slides to the target's x,
  // keeps its own height and fires straight up, even at a target below it.
  const Case cases[] = {
      {"Rotate", {3, 4, 0}, {0.6f, 0.8f, 0}, {0, 0, 0}, {0.6f, 0.8f, 0}},
      {"Rotate", {0, -2, 0}, {0, -1, 0}, {0, 0, 0}, {0, -1, 0}},
      {"Up", {2.5f, -3, 0}, {0, 1, 0}, {2.5f, 0, 0}, {0, 1, 0}},
      {"Down", {-1.5f, 5, 0}, {0, 1, 0}, {-1.5f, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.target.x) + ", " + std::to_string(c.target.y));
    // The extra text is a JSON field with its trailing comma, placed among the level's other
    // fields.
    ShooterFixture level(QuietLevel(std::string(R"("shooterType": ")") + c.kind + "\", "));
    level.Step();
    BallShooter& shooter = level.shooter();
    ASSERT_TRUE(shooter.AimAndFire(c.target));
    Sphere& shot = *shooter.flyingBall;
    EXPECT_NEAR(shot.flyingDirection.x, c.direction.x, 1e-4f);
    EXPECT_NEAR(shot.flyingDirection.y, c.direction.y, 1e-4f);
    EXPECT_NEAR(shooter.currentDirection.x, c.currentAfter.x, 1e-4f);
    EXPECT_NEAR(shooter.currentDirection.y, c.currentAfter.y, 1e-4f);
    const Vec3 at = level.cannon().position();
    EXPECT_NEAR(at.x, c.cannonAt.x, 1e-4f);
    EXPECT_NEAR(at.y, c.cannonAt.y, 1e-4f);
    // The barrel points where the shot goes; a sliding cannon stays upright.
    const Vec3 barrel = level.cannon().up();
    EXPECT_NEAR(barrel.x, c.direction.x, 1e-4f);
    EXPECT_NEAR(barrel.y, c.direction.y, 1e-4f);
    // The shot leaves from the muzzle, on the line of fire.
    const Vec3 fromCannon = shot.transform().position() - at;
    // This cross product is zero when the ball's offset from the cannon is parallel to the
    // direction. An offset of (0.3, 0.4) with direction (0.6, 0.8) gives 0.24 - 0.24 = 0. It
    // checks the line, not the distance.
    EXPECT_NEAR(fromCannon.x * c.direction.y - fromCannon.y * c.direction.x, 0, 1e-3f);
    // The next ball moved up into the muzzle.
    ASSERT_NE(shooter.LoadedBall(), nullptr);
    EXPECT_NE(shooter.LoadedBall(), &shot);
  }
}

// Every path sets the shooter up; a sliding cannon gets one rail at its height and loses
// its backdrop, and a level may take the cannon's shadow away.
TEST(ShooterFire, LevelSetUpPlacesTheCannonAndItsRail) {
  struct Case {
    const char* extra;
    bool rail, backdrop, shadow;
  };
  // All three cases use two paths, so a rail made once per path would show up as two. Only the
  // last case sets DeCanon, which hides the shadow.
  const Case cases[] = {
      {R"("cannonPosition": [1, -3], )", false, true, true},
      {R"("cannonPosition": [1, -3], "shooterType": "Up", )", true, false, true},
      {R"("cannonPosition": [1, -3], "shooterType": "Down", "DeCanon": true, )", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    ShooterFixture level(test::TwoPathLevel(R"([{"listBalls": "1 2"}])", c.extra));
    level.Step(2);
    EXPECT_NEAR(level.cannon().position().x, 1, 1e-4f);
    EXPECT_NEAR(level.cannon().position().y, -3, 1e-4f);
    std::vector<engine::GameObject*> rails;
    // An object marked for destruction can still be in the scene's list, so such rails are not
    // counted.
    for (const auto& o : level.engine().scene().objects())
      if (o->name() == "Slider" && !o->IsDestroying()) rails.push_back(o.get());
    ASSERT_EQ(rails.size(), c.rail ? 1u : 0u);
    if (c.rail) {
      EXPECT_NEAR(rails.front()->transform().position().y, -3, 1e-4f);
    }
    EXPECT_EQ(level.cannon().Find("CannonBG")->gameObject().activeSelf(), c.backdrop);
    EXPECT_EQ(level.cannon().Find("CannonShadow")->gameObject().activeSelf(), c.shadow);
  }
}

TEST(ShooterFire, TouchOnTheCannonCentreFiresNothing) {
  ShooterFixture level(QuietLevel());
  level.Step();
  Sphere* loaded = level.shooter().LoadedBall();
  // The cannon stands at the origin, so this target is at distance zero and gives no direction to
  // fire in. The ball has to stay loaded and the board free.
  EXPECT_FALSE(level.shooter().AimAndFire({0, 0, 0}));
  EXPECT_EQ(level.shooter().LoadedBall(), loaded);
  EXPECT_TRUE(GameState::IsNormal());
}

TEST(ShooterFire, TouchSpotMovesTheCannonAndMakesItTurn) {
  ShooterFixture level(QuietLevel(R"("shooterType": "Up", )"));
  engine::GameObject& spot = level.engine().scene().CreateObject("Spot");
  spot.transform().SetPosition({-2, -3, 0});
  spot.AddComponent<engine::CircleCollider>(0.4f);
  spot.AddComponent<OnDetectCircle>();
  level.Step();
  ASSERT_EQ(level.shooter().type, BallShooter::Type::Up);
  level.PressAt({-2, -3, 0});
  level.Step();
  level.Release({-2, -3, 0});
  // Leaves the cannon time to reach the spot; its type and position are checked only after that.
  level.Step(40);
  EXPECT_EQ(level.shooter().type, BallShooter::Type::Rotate);
  EXPECT_NEAR(level.cannon().position().x, -2, 1e-4f);
  EXPECT_NEAR(level.cannon().position().y, -3, 1e-4f);
  ASSERT_TRUE(GameState::IsNormal());
  ASSERT_TRUE(level.shooter().AimAndFire({1, 1, 0}));
  // From the spot at (-2, -3) to (1, 1) is an offset of (3, 4), length 5, so x is 0.6. An upright
  // cannon would give 0.
  EXPECT_NEAR(level.shooter().flyingBall->flyingDirection.x, 0.6f, 1e-4f);
}

// Every reason not to fire, each alone; a held touch fires nothing while it lasts.
TEST(ShooterFire, NoShotWhileTheShooterOrTheLevelIsNotReady) {
  struct Case {
    const char* name;
    std::function<void(ShooterFixture&)> block;
  };
  const Case cases[] = {
      {"stunned", [](ShooterFixture& l) { l.shooter().isStunning = true; }},
      {"two-point spot held", [](ShooterFixture& l) { l.shooter().istwodiem = true; }},
      {"level over", [](ShooterFixture& l) { l.main().status = MainController::Status::Completed; }},
      {"board busy", [](ShooterFixture&) { GameState::BeginJoining(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShooterFixture level(QuietLevel());
    level.Step();
    // Applied after the first step, when the shooter is set up and loaded, so the block is the one
    // thing that keeps it from firing.
    c.block(level);
    Sphere* loaded = level.shooter().LoadedBall();
    EXPECT_FALSE(level.shooter().CanFire());
    level.PressAt(kDown);
    level.Step(10);
    // The same ball still being loaded shows that no shot was taken and replaced during the ten
    // frames.
    EXPECT_EQ(level.shooter().LoadedBall(), loaded);
    EXPECT_FALSE(level.shooter().flyingBall);
  }
}

TEST(ShooterFire, BossFireStunsForTwoSecondsFromTheLastHit) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  shooter.HitByFire(level.bound());
  level.StepSeconds(1.5f);
  EXPECT_TRUE(shooter.isStunning);
  shooter.HitByFire(level.bound());
  level.StepSeconds(1.8f);
  EXPECT_TRUE(shooter.isStunning) << "the second hit starts the two seconds again";
  level.StepSeconds(0.4f);
  EXPECT_FALSE(shooter.isStunning);
  EXPECT_TRUE(shooter.AimAndFire(kDown));
}

TEST(ShooterFire, OnlyBossFireTouchingTheCannonStunsIt) {
  for (auto [tag, stuns] : {std::pair{"Boss2Fire", true}, std::pair{"Boss3Fire", false}, std::pair{"IceFire", false}}) {
    SCOPED_TRACE(tag);
    ShooterFixture level(QuietLevel());
    level.Step();
    engine::GameObject& fire = level.engine().scene().CreateObject("Fire");
    fire.SetTag(tag);
    // The fire starts three units away and is moved onto the cannon only after some frames, so the
    // touch begins while both objects are already in the scene.
    fire.transform().SetPosition({3, 0, 0});
    fire.AddComponent<engine::CircleCollider>(0.16f);
    level.Step(3);
    fire.transform().SetPosition({0.2f, 0, 0});
    level.Step(3);
    // All three fires make the same move with the same collider, so the tag alone decides the
    // outcome.
    EXPECT_EQ(level.shooter().isStunning, stuns);
  }
}

}  // namespace
}  // namespace zindra
