/*
 * Steps balls along the test path and checks how groups move: head speed and follower spacing, the
 * fast entry, pausing, rolling, the hole at the end, backwarding and free flight. The head sets
 * the pace and the others are held behind it, so many checks read g[0] and then compare the rest
 * with it. Expected values are worked out from speed and time at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/time/time.h"
#include "game/core/trace.h"
#include "tests/game/core/sphere_test_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BallScene;

// Copies the positions, so a snapshot taken before stepping does not change along with the balls.
std::vector<Vec3> Positions(const std::vector<Sphere*>& balls) {
  std::vector<Vec3> out;
  for (Sphere* s : balls) out.push_back(s->transform().position());
  return out;
}

TEST(SphereMotion, AHeadWithoutSpeedKeepsItsGroupStill) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2, BallType::Sphere3}, 6);
  const auto before = Positions(g);
  scene.StepSeconds(2);
  EXPECT_EQ(g[0]->speed, 0);
  const auto after = Positions(g);
  for (size_t i = 0; i < g.size(); ++i) EXPECT_LT(Vec3::Distance(before[i], after[i]), 1e-4f) << i;
}

TEST(SphereMotion, FollowersKeepOneDiameterBehindAMovingHead) {
  BallScene scene;
  scene.chain->defaultSpeed = 2;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2, BallType::Sphere3}, 3);
  scene.StepSeconds(1.5f);
  // From 3, one and a half seconds at speed 2 lead to 6. The distance travelled gets a loose
  // tolerance, the spacing below a tight one.
  EXPECT_NEAR(scene.Along(*g[0]), 3 + 1.5f * 2, 0.1f);
  for (size_t i = 1; i < g.size(); ++i) EXPECT_NEAR(scene.Along(*g[i - 1]) - scene.Along(*g[i]), BallScene::D, 1e-3f);
}

struct EntryCase {
  const char* name;
  float window;  // seconds of the spawner's slow-down window left when the head appears
  // Speed the head starts with before any slowing: 5 in an open window, 1 in a closed one.
  float expectedStart;
};

TEST(SphereMotion, NewHeadsComeInFastOnlyWhileTheSlowDownWindowIsOpen) {
  for (const EntryCase& c : {EntryCase{"open", 9, 5}, EntryCase{"closed", 0, 1}}) {
    SCOPED_TRACE(c.name);
    BallScene scene;
    // This is an absolute time, so the window is added to the current one. It must be set before
    // the first step, in which the head gets its start speed.
    scene.chain->endSlowDownTime = engine::Time::time + c.window;
    auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2}, 1);
    scene.Step();  // first frame: start speed, then one frame of slowing
    // Speed drops by 1 per second, so by 1/60 per frame, and stops at 1. Open gives 5 - 1/60 =
    // 4.983; closed would give 0.983 and is held at 1.
    EXPECT_NEAR(g[0]->speed, std::max(1.0f, c.expectedStart - 1.0f / 60), 1e-4f);
    scene.StepSeconds(2);
    // 121 frames have run by now: 5 - 121/60 = 2.983 for the open window.
    EXPECT_NEAR(g[0]->speed, std::max(1.0f, c.expectedStart - (1 + 2 * 60.0f) / 60), 1e-3f);
    if (c.window > 0) {
      EXPECT_EQ(g[1]->speed, g[0]->speed);  // passed down while slowing
    }
    scene.StepSeconds(3);
    // After 301 frames the slope alone would give 5 - 301/60, just below 0, so even the open case
    // has reached its floor of exactly 1.
    EXPECT_EQ(g[0]->speed, 1);
  }
}

TEST(SphereMotion, PauseFreezesHeadsRollingAndWheels) {
  BallScene scene;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2, BallType::Pusher}, 4);
  auto& wheels = scene.e.scene().CreateObject("wheels").AddComponent<engine::Animator>();
  static_cast<Pusher*>(g[2])->anim1 = &wheels;
  scene.Step();
  g[0]->OnHeadChanged();  // as if the pusher had been spawned behind a running head
  scene.Step(10);
  EXPECT_GT(wheels.speed(), 0);

  GameState::pauseGame = true;
  // Taken after ten running frames, so the comparison shows that moving balls stop, not that they
  // never started.
  const auto before = Positions(g);
  const Vec3 roll = g[0]->rollAngles;
  scene.StepSeconds(1);
  const auto after = Positions(g);
  for (size_t i = 0; i < g.size(); ++i) EXPECT_LT(Vec3::Distance(before[i], after[i]), 1e-5f) << i;
  EXPECT_EQ(g[0]->rollAngles, roll);
  EXPECT_TRUE(g[0]->isPausing);
  EXPECT_EQ(wheels.speed(), 0);

  // The flag is a static of GameState and not part of the scene, so the test clears it itself.
  GameState::pauseGame = false;
  scene.Step(10);
  // Ten frames at a speed of at least 1 cover about 0.167 units, which clears the 0.1 asked for
  // here.
  EXPECT_GT(Vec3::Distance(g[0]->transform().position(), after[0]), 0.1f);
  EXPECT_NE(g[0]->rollAngles, roll);
}

TEST(SphereMotion, RollingTurnsAboutTheAxisAcrossThePath) {
  BallScene scene;
  scene.chain->defaultSpeed = 1.5f;
  auto g = scene.AddGroup({BallType::Sphere1}, 4);
  scene.Step(30);
  // Along +x the axis is +y, and the ball turns -160 degrees per unit travelled.
  EXPECT_NEAR(g[0]->rotateAxis.x, 0, 1e-5f);
  EXPECT_NEAR(g[0]->rotateAxis.y, 1, 1e-5f);
  // 30 frames at 1.5 cover 0.75 units; times -160 that is -120 degrees, kept as 240 in the range
  // up to 360.
  EXPECT_NEAR(g[0]->rollAngles.y, 360 - 160 * 1.5f * 30 / 60, 0.05f);
  EXPECT_EQ(g[0]->rollAngles.x, 0);
}

struct HoleCase {
  BallType type;
  int counted;
};

TEST(SphereMotion, AHeadReachingTheHoleLeavesAndCountsUnlessPusherOrTrace) {
  for (HoleCase c : {HoleCase{BallType::Sphere3, 1}, HoleCase{BallType::Hidden, 1}, HoleCase{BallType::Pusher, 0},
                     HoleCase{BallType::Trace, 0}}) {
    SCOPED_TRACE(BallTypeName(c.type));
    BallScene scene;
    scene.chain->defaultSpeed = 3;
    const float end = scene.path().Length();
    engine::Ref<Sphere> ball;
    if (c.type == BallType::Trace) {
      // A trace is set up by hand: it gets the chain through Init, its own speed, and a position
      // with the matching path segment.
      Trace& trace = scene.Make<Trace>(c.type);
      trace.Init(*scene.chain);
      trace.speed = 3;
      int segment = 0;
      trace.transform().SetPosition(scene.PointAt(end - 0.3f, &segment));
      trace.pathIndex = segment;
      ball = &trace;
    } else {
      ball = &scene.Add(c.type, end - 0.3f);
    }
    // Half a second at speed 3 covers 1.5 units, well beyond the 0.3 left before the end of the
    // path.
    scene.StepSeconds(0.5f);
    EXPECT_FALSE(ball);
    EXPECT_EQ(scene.chain->Count(), 0);
    EXPECT_EQ(scene.main->numBallFallHoles, c.counted);
  }
}

TEST(SphereMotion, BackwardingRollsTheGroupBackAndRestoresTheNormalSpeed) {
  BallScene scene;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Pusher}, 6);
  // The pusher is handed no pointer to this animator; the wheel is tied to it only by its name and
  // by being its child.
  auto& wheel = scene.e.scene().CreateObject("Wheel1", &g[1]->transform()).AddComponent<engine::Animator>();
  wheel.AddState("Forward", 0);
  wheel.AddState("Backward", 0);
  // Transitions from any state let either trigger work whichever way the wheel is turning at the
  // time.
  wheel.AddTransition(engine::Animator::kAnyState, "Forward", "forward");
  wheel.AddTransition(engine::Animator::kAnyState, "Backward", "backward");
  scene.Step();

  // The test raises this flag itself before the call; EndBackwarding is what has to clear it.
  scene.main->isBackward = true;
  g[0]->BeginBackwarding();
  EXPECT_EQ(g[1]->speed, Sphere::BACKWARD_SPEED);
  EXPECT_EQ(g[1]->direction, -1);
  // The normal speed is put aside on every ball of the group, so that EndBackwarding can bring it
  // back.
  EXPECT_EQ(g[1]->speedBeforeBackwarding, 1);
  const float along = scene.Along(*g[0]);
  scene.StepSeconds(1);
  EXPECT_NEAR(scene.Along(*g[0]), along - Sphere::BACKWARD_SPEED, 0.1f);
  EXPECT_EQ(wheel.currentState(), "Backward");

  g[0]->EndBackwarding();
  EXPECT_FALSE(scene.main->isBackward);
  EXPECT_EQ(g[1]->speed, 1);
  EXPECT_EQ(g[1]->direction, 1);
  // Speed and direction are restored within the call, but the wheel's state is read only after
  // another step.
  scene.Step();
  EXPECT_EQ(wheel.currentState(), "Forward");
}

TEST(SphereMotion, AFlyingBallGoesStraightAtFlightSpeed) {
  BallScene scene;
  // The chain is empty, so nothing can stop the shot: half a second takes it 0.5 * FLYING_SPEED
  // further down from y = -5.
  Sphere& shot = scene.Fire(BallType::Sphere2, {0, -5, 0}, {0, -1, 0});
  EXPECT_TRUE(GameState::IsFlying());
  scene.StepSeconds(0.5f);
  EXPECT_NEAR(shot.transform().position().y, -5 - 0.5f * Sphere::FLYING_SPEED, 1e-3f);
}

}  // namespace
}  // namespace zindra
