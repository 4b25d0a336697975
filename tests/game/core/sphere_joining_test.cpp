/*
 * Drives a shot ball through joining a chain and checks when and how it settles: between two
 * balls, behind the tail, in front of the head, or with both neighbours destroyed meanwhile. The
 * helper sets up by hand what a hit would, and from then on scene steps carry the join to its end.
 * Where the chain speed is zero, movement comes from the join alone.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "tests/game/core/sphere_test_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BallScene;

// Puts `shot` into the chain between `ahead` and `behind` the way a hit does.
void StartJoining(BallScene& scene, Sphere& shot, Sphere* ahead, Sphere* behind, int index) {
  shot.controller = scene.chain;
  shot.BeginJoining();
  // The neighbours are held in joint fields during the join; the ordinary Leader and Follower
  // links are checked only once the ball is Moving. A null on either side means there is no ball
  // there.
  shot.jointLeader = ahead;
  shot.jointFollower = behind;
  scene.chain->Insert(shot, index);
  shot.beginJointTime = engine::Time::time;
  shot.PushHeadToJoin();
}

TEST(SphereJoining, CompletesOnlyOnceTheGroupAheadHasMadeRoomForOneBall) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2, BallType::Sphere3}, 8);
  scene.Step();
  Sphere& shot = scene.Make(BallType::Sphere4, scene.PointAt(7.5f) + Vec3{0, -0.4f, 0});
  StartJoining(scene, shot, g[1], g[2], 2);

  // The two balls ahead were cut off and pushed; the last ball stayed behind.
  EXPECT_TRUE(g[0]->pushing);
  EXPECT_EQ(g[0]->speed, Sphere::PUSH_SPEED);
  EXPECT_EQ(g[1]->Follower(), nullptr);
  EXPECT_TRUE(g[2]->IsHeader());

  int frames = 0;
  // The cap of 120 frames keeps a join that never ends from hanging the test; the status check
  // after the loop fails instead.
  while (shot.status == BallStatus::Joining && frames < 120) {
    // Checked after each step that leaves the ball Joining, so the join must end in the very frame
    // in which the gap reaches ROOM_FOR_ONE.
    EXPECT_LT(shot.GetDistance(*g[2], *g[1]), Sphere::ROOM_FOR_ONE) << "still joining after frame " << frames;
    scene.Step();
    ++frames;
  }
  ASSERT_EQ(shot.status, BallStatus::Moving);
  EXPECT_GE(shot.GetDistance(*g[2], *g[1]), Sphere::ROOM_FOR_ONE - 0.02f);
  // Settling within five frames would mean the balls ahead jumped apart and were not pushed.
  EXPECT_GT(frames, 5);

  // One group again, standing still at the speed the rear had.
  EXPECT_EQ(shot.Leader(), g[1]);
  EXPECT_EQ(g[2]->Leader(), &shot);
  EXPECT_EQ(g[2]->GetHead(), g[0]);
  EXPECT_FALSE(g[0]->pushing);
  EXPECT_EQ(g[0]->speed, 0);
  EXPECT_TRUE(GameState::IsNormal());
  EXPECT_EQ(&shot.transform().parent()->gameObject(), &scene.chain->gameObject());
  EXPECT_EQ(scene.chain->IndexOf(&shot), 2);
}

TEST(SphereJoining, AJoinerWhoseNeighboursVanishedIsDestroyed) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2}, 8);
  scene.Step();
  Sphere& shot = scene.Make(BallType::Sphere4, scene.PointAt(7.7f) + Vec3{0, -0.4f, 0});
  StartJoining(scene, shot, g[0], g[1], 1);
  engine::Ref<Sphere> joiner = &shot;
  // Both neighbours go before the join gets a single step, so neither side is left to settle
  // against. The joiner is already in the chain's list, hence the count of 0 also proves that it
  // was taken out again.
  g[0]->MyDestroy();
  g[1]->MyDestroy();
  scene.Step();
  EXPECT_FALSE(joiner);
  EXPECT_EQ(scene.chain->Count(), 0);
  EXPECT_TRUE(GameState::IsNormal());
}

TEST(SphereJoining, BehindTheTailItSettlesAfterTheSlideTime) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2}, 8);
  scene.Step();
  Sphere& shot = scene.Make(BallType::Sphere2, scene.PointAt(7) + Vec3{0, -0.3f, 0});
  // Index 2 equals the number of balls in the chain, so the shot is appended behind the tail.
  StartJoining(scene, shot, g[1], nullptr, 2);
  scene.StepSeconds(0.2f);
  ASSERT_EQ(shot.status, BallStatus::Moving);
  EXPECT_EQ(g[1]->Follower(), &shot);
  EXPECT_EQ(g[0]->speed, 0);
  scene.Step();
  EXPECT_NEAR(scene.Along(*g[1]) - scene.Along(shot), BallScene::D, 1e-3f);
}

TEST(SphereJoining, InFrontOfAHeadItTakesTheHeadsMotion) {
  BallScene scene;
  scene.chain->defaultSpeed = 0.5f;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2}, 6);
  scene.Step();
  Sphere& shot = scene.Make(BallType::Sphere3, scene.PointAt(6.4f) + Vec3{0, 0.3f, 0});
  StartJoining(scene, shot, nullptr, g[0], 0);
  scene.StepSeconds(0.2f);
  ASSERT_EQ(shot.status, BallStatus::Moving);
  EXPECT_TRUE(shot.IsHeader());
  EXPECT_EQ(g[0]->Leader(), &shot);
  // A head sets the motion of its group, so the new one must carry the old head's speed for the
  // chain to go on unchanged.
  EXPECT_EQ(shot.speed, g[0]->speed);
  EXPECT_NEAR(scene.Along(shot) - scene.Along(*g[0]), BallScene::D, 0.02f);
}

}  // namespace
}  // namespace zindra
