/*
 * Takes balls through removal, the loss of their ice and protect layers, and the timed display of
 * a number ball. Each test builds its own BallScene, whose constructor resets the shared statics,
 * then calls the ball's methods directly. Flags and the chain's list are read right after such a
 * call, while the fate of the scene objects is read after frames have been stepped.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/ref.h"
#include "tests/game/core/sphere_test_scene.h"

namespace zindra {
namespace {

using test::BallScene;
using T = BallType;

TEST(SphereRemoval, ExplodingBallsShrinkAwayAndOthersGoAtOnceCoversIncluded) {
  for (bool exploding : {true, false}) {
    SCOPED_TRACE(exploding ? "explode" : "destroy");
    BallScene scene;
    auto g = scene.AddGroup({T::Sphere1, T::Sphere2, T::Sphere3}, 8);
    Sphere& ball = *g[1];
    ball.iceLayer = 1;
    ball.protectLayer = 1;
    ball.iceCover = &scene.e.scene().CreateObject("ice");
    ball.protectCover = &scene.e.scene().CreateObject("protect");
    // Refs turn empty when their object is destroyed, so they can still be asked after the ball is
    // gone, when the plain cover pointers and `ball` itself no longer may be used.
    engine::Ref<engine::GameObject> object(&ball.gameObject()), ice(ball.iceCover), protect(ball.protectCover);
    int told = 0;
    ball.onDestroyed += [&](Sphere&) { ++told; };

    if (exploding)
      ball.Explode(ball);
    else
      ball.MyDestroy();
    ball.MyDestroy();  // a second removal changes nothing
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ball.status, BallStatus::Destroyed);
    EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere3}));
    EXPECT_EQ(g[0]->Follower(), nullptr);
    EXPECT_TRUE(g[2]->IsHeader());

    scene.Step();
    EXPECT_EQ(static_cast<bool>(object), exploding);
    EXPECT_EQ(static_cast<bool>(ice), exploding);
    if (exploding) {
      EXPECT_FALSE(object->GetComponent<engine::Collider>()->enabled());
    }
    // This runs 27 frames, 28 with the one above, by which time the shrinking has ended and the
    // covers have gone with the ball.
    scene.StepSeconds(0.45f);
    EXPECT_FALSE(object);
    EXPECT_FALSE(ice);
    EXPECT_FALSE(protect);
  }
}

TEST(SphereRemoval, ABallInTheHoleIsCountedOnceHoweverOftenItIsRemoved) {
  BallScene scene;
  Sphere& ball = scene.Add(T::Sphere2, 5);
  // Set by hand in place of rolling the ball to the end of the path.
  ball.isFallingHole = true;
  ball.MyDestroy();
  ball.MyDestroy();
  ball.Explode(ball);
  EXPECT_EQ(scene.main->numBallFallHoles, 1);
}

TEST(SphereRemoval, CoverLayersComeAndGoOneAtATime) {
  BallScene scene;
  Sphere& ball = scene.Make(T::Sphere1);
  ball.AddIceCover();
  EXPECT_EQ(ball.iceLayer, 1);
  ball.iceLayer = 3;
  ball.AddIceCover();  // only a ball without ice gets this cover
  EXPECT_EQ(ball.iceLayer, 3);
  // From 3 the breaks give 2, 1 and 0; the fourth finds no ice left and must not take the count
  // below zero.
  for (int expected : {2, 1, 0, 0}) {
    ball.BreakIce();
    EXPECT_EQ(ball.iceLayer, expected);
  }
  ball.protectLayer = 1;
  ball.BreakProtect();
  ball.BreakProtect();
  EXPECT_EQ(ball.protectLayer, 0);
}

TEST(SphereRemoval, ANumberBallShowsItsNumberForFourSecondsThenCloses) {
  BallScene scene;
  Sphere& ball = scene.Add(T::Conso, 5);
  auto& skeleton = ball.gameObject().AddComponent<engine::SkeletonAnimation>();
  for (const char* name : {"open", "close"}) {
    engine::SkeletonClip clip;
    clip.name = name;
    clip.duration = 0.5f;
    skeleton.RegisterAnimation(clip);
  }
  engine::GameObject& effect = scene.e.scene().CreateObject("effect", &ball.transform());
  effect.SetActive(false);
  ball.Effect = &effect;

  ball.Open();
  scene.Step(2);  // the display runs in physics steps
  EXPECT_TRUE(ball.Isso);
  EXPECT_EQ(skeleton.AnimationName(0), "open");
  // 228 frames after the 2 above make about 3.8 seconds, just inside the four; the next 24 frames
  // cross that limit.
  scene.StepSeconds(3.8f);
  EXPECT_TRUE(ball.Isso);
  EXPECT_FALSE(effect.activeSelf());

  scene.StepSeconds(0.4f);
  EXPECT_FALSE(ball.Isso);
  EXPECT_FALSE(ball.So);
  EXPECT_TRUE(ball.CloseSo);
  EXPECT_EQ(skeleton.AnimationName(0), "close");
  EXPECT_TRUE(effect.activeSelf());

  scene.StepSeconds(4.1f);
  EXPECT_FALSE(ball.CloseSo);
  EXPECT_TRUE(effect.activeSelf());  // the effect lingers for four seconds more
  scene.StepSeconds(4.1f);
  EXPECT_FALSE(effect.activeSelf());

  // Open again after a full cycle.
  ball.Open();
  // A flag left over from the first cycle would show here as a ball that does not open.
  scene.Step(2);
  EXPECT_TRUE(ball.Isso);
}

}  // namespace
}  // namespace zindra
