/*
 * Delivers boss shots to chain balls and checks both sides of each hit: what changes on the ball
 * and whether the shot is destroyed. Every case builds a fresh ProjectileScene, places a ball or
 * another target, and arms a Bullet with one effect. The first four tests pass the target's
 * collider to OnTriggerEnter by hand, so flight and timing play no part. The last two let the shot
 * fall and leave the contact to the physics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/art/ball_renderer.h"
#include "game/art/template_names.h"
#include "game/bosses/bullet.h"
#include "game/core/sphere_controller.h"
#include "game/level/booster_follower.h"
#include "tests/game/bosses/projectile_scene.h"

// What a boss projectile does to the ball it touches, and when it is used up.

namespace zindra {
namespace {

using engine::Vec3;
using test::ProjectileScene;
using E = NEW_BULLET_TYPE;
using S = BallStatus;

// Matches by the address of the target's game object, so a marker that follows some other ball is
// not counted.
std::vector<BoosterFollower*> MarkersOn(ProjectileScene& scene, const Sphere& ball) {
  std::vector<BoosterFollower*> out;
  for (BoosterFollower* marker : scene.e.scene().FindObjectsOfType<BoosterFollower>())
    if (marker->target.get() == &ball.gameObject()) out.push_back(marker);
  return out;
}

// Objects already marked for destruction can still be in the scene's list, so they are left out of
// the count.
int ObjectsNamed(ProjectileScene& scene, const std::string& name) {
  int n = 0;
  for (const auto& object : scene.e.scene().objects())
    if (object->name() == name && !object->IsDestroying()) ++n;
  return n;
}

// The rate works as seconds between colour changes: 1 gives a new colour each second, while 100
// keeps the first change out of reach of a short test.
std::shared_ptr<const Attacks> LevelWithChangeColorRate(float rate) {
  auto level = std::make_shared<Attacks>();
  level->changeColorRate = rate;
  return level;
}

TEST(BulletEffects, OnlyARollingBallIsTouchedAndOnlyThenIsTheShotUsedUp) {
  // Four effects on five statuses make 20 cases. Only three of them act: each effect other than
  // None, on a Moving ball.
  const E effects[] = {E::None, E::ChangeBallColor, E::AutoChangeColor, E::IceCover};
  const S statuses[] = {S::Moving, S::Flying, S::Joining, S::Exploding, S::Preparing};
  for (E effect : effects)
    for (S status : statuses) {
      SCOPED_TRACE(testing::Message() << "effect " << static_cast<int>(effect) << " on status "
                                      << static_cast<int>(status));
      // A new scene for each case keeps markers, explosions and colour counts from carrying over.
      // The count of 1 checked further down relies on this ball being the only one of its colour.
      ProjectileScene scene;
      // A rate the test never reaches: the ball keeps what the shot gave it.
      scene.main->attacks = LevelWithChangeColorRate(100);
      Sphere& ball = scene.ChainBall(2, 6);
      Bullet& bullet = scene.Shoot(names::kBossBullet, {0, 40, 0}, effect);
      scene.Step();

      // Checked at once: a ball in some of these states does not stay for long.
      ball.status = status;
      bullet.OnTriggerEnter(*ball.GetComponent<engine::Collider>());
      // Every expectation below follows from this flag. IceCover on a Moving ball gives true, so
      // one ice layer and a spent shot; IceCover on a Flying ball gives false, so no ice, the old
      // colour and a shot still alive.
      const bool acts = effect != E::None && status == S::Moving;
      EXPECT_EQ(bullet.gameObject().IsDestroying(), acts) << "used up";
      EXPECT_EQ(ball.iceLayer, acts && effect == E::IceCover ? 1 : 0);
      EXPECT_EQ(ball.isAutoChangingColor, acts && effect == E::AutoChangeColor);
      EXPECT_EQ(MarkersOn(scene, ball).size(), acts && effect == E::AutoChangeColor ? 1u : 0u);
      EXPECT_EQ(ObjectsNamed(scene, names::kColorExplosion), acts && effect == E::ChangeBallColor ? 1 : 0);
      if (acts && effect == E::ChangeBallColor) {
        const int colour = static_cast<int>(ball.type);
        // The new colour is drawn at random, so only its range can be checked. These two are
        // ASSERTs because the value indexes sphereMaterials just below, where a bad one would read
        // outside the colours.
        ASSERT_GE(colour, 0);
        ASSERT_LT(colour, kNormalColourCount);
        EXPECT_EQ(ball.GetComponent<BallRenderer>()->sprite.uv, scene.holder.sphereMaterials[colour].body.uv)
            << "the ball wears its new colour";
        EXPECT_EQ(SphereController::CountOf(ball.type), 1);
      } else {
        // ChainBall's first argument is a colour index from zero, so 2 made a Sphere3. This branch
        // also covers AutoChangeColor, whose first change is not due for 100 seconds.
        EXPECT_EQ(ball.type, BallType::Sphere3);
      }
    }
}

TEST(BulletEffects, ARecolouredBallTakesAnyOfTheFiveColoursAndTheCountsFollow) {
  ProjectileScene scene;
  std::vector<Sphere*> balls;
  // The balls stand 0.3 apart from 2 to 13.7 along the chain. Forty draws make a missed colour
  // very unlikely: if all five are equally likely, a given one is absent with a chance of 0.8 to
  // the 40th, about 0.00013.
  for (int i = 0; i < 40; ++i) balls.push_back(&scene.ChainBall(0, 2 + i * 0.3f));
  ASSERT_EQ(SphereController::CountOf(BallType::Sphere1), 40);
  std::set<BallType> seen;
  for (Sphere* ball : balls) {
    Bullet& bullet = scene.Shoot(names::kBossBullet, {0, 40, 0}, E::ChangeBallColor);
    bullet.OnTriggerEnter(*ball->GetComponent<engine::Collider>());
    seen.insert(ball->type);
  }
  EXPECT_EQ(seen.size(), 5u) << "every colour, the old one included";
  int counted = 0;
  for (int colour = 0; colour < kNormalColourCount; ++colour) {
    EXPECT_TRUE(seen.count(static_cast<BallType>(colour)));
    counted += SphereController::CountOf(static_cast<BallType>(colour));
  }
  // A recolouring has to take one from the old colour's count and add one to the new. If either
  // half were left out, the sum would drift away from 40.
  EXPECT_EQ(counted, 40);
}

TEST(BulletEffects, ASecondColourChangingShotOnTheSameBallIsSpentWithoutEffect) {
  ProjectileScene scene;
  scene.main->attacks = LevelWithChangeColorRate(1);
  Sphere& ball = scene.ChainBall(1, 6);
  // The shots are destroyed during the test, so they are held by Ref, which turns false once its
  // object is gone. A plain reference would dangle after the Step below.
  std::vector<engine::Ref<engine::GameObject>> shots;
  for (int i = 0; i < 2; ++i) {
    Bullet& bullet = scene.Shoot(names::kBossBullet, {0, 40, 0}, E::AutoChangeColor);
    shots.emplace_back(&bullet.gameObject());
    // On the second pass the ball is already changing colour. The shot must still be used up, but
    // it may not add a second marker.
    bullet.OnTriggerEnter(*ball.GetComponent<engine::Collider>());
  }
  scene.Step();
  EXPECT_FALSE(shots[0]);
  EXPECT_FALSE(shots[1]);
  EXPECT_TRUE(ball.isAutoChangingColor);
  ASSERT_EQ(MarkersOn(scene, ball).size(), 1u);
  // The level's rate drives the change: one new colour a second, the marker riding along.
  std::set<BallType> colours;
  for (int second = 0; second < 12; ++second) {
    scene.StepSeconds(1);
    colours.insert(ball.type);
  }
  // About twelve random changes happen, and a colour may come up again, so the test asks only for
  // three different ones.
  EXPECT_GT(colours.size(), 2u);
  EXPECT_NEAR(MarkersOn(scene, ball)[0]->transform().position().x, ball.transform().position().x, 1e-4f);
}

TEST(BulletEffects, MachineryOnTheChainAndOtherObjectsAreLeftAlone) {
  ProjectileScene scene;
  Sphere& pusher = scene.Add(BallType::Pusher, 6);
  engine::Collider& stranger = test::MakeTagged(scene.e, "Boss2Fire", {0, 40, 0});
  // Two kinds of refusal are covered: a Sphere on the chain whose type is not a colour, and an
  // object that is no ball. Each gets its own shot, which must outlive the frame after the
  // contact.
  for (engine::Collider* other : {pusher.GetComponent<engine::Collider>(), &stranger}) {
    Bullet& bullet = scene.Shoot(names::kBossBullet, {0, 40, 0}, E::IceCover);
    bullet.OnTriggerEnter(*other);
    scene.Step();
    EXPECT_FALSE(bullet.IsDestroying()) << other->gameObject().name();
  }
  EXPECT_EQ(pusher.iceLayer, 0);
  EXPECT_EQ(pusher.type, BallType::Pusher);
}

// The whole road: a falling shot from the template meets a chain ball through the physics.
TEST(BulletEffects, AFallingShotFreezesTheFirstBallItMeetsOnly) {
  ProjectileScene scene;
  Sphere& first = scene.ChainBall(3, 10);
  const Vec3 at = first.transform().position();
  // A second ball right behind the first on the shot's way down.
  Sphere& below = scene.Make(BallType::Sphere2, at - Vec3{0, 0.6f, 0});
  // From 2 units up at speed 4, the shot reaches the first ball's centre after at most 0.5 s and
  // would reach the second, 0.6 lower, after 0.65 s. The full second stepped below is therefore
  // long enough for an unspent shot to freeze both.
  Bullet& bullet = scene.Shoot(names::kBossBullet, at + Vec3{0, 2, 0}, E::IceCover, BulletDirection::TopDown, 4);
  engine::Ref<engine::GameObject> shot = &bullet.gameObject();
  scene.StepSeconds(1);
  EXPECT_EQ(first.iceLayer, 1);
  EXPECT_TRUE(first.iceCover);
  EXPECT_EQ(below.iceLayer, 0);
  EXPECT_FALSE(shot);
}

TEST(BulletEffects, AHarmlessShotFliesThroughTheChain) {
  ProjectileScene scene;
  Sphere& ball = scene.ChainBall(3, 10);
  const Vec3 at = ball.transform().position();
  Bullet& bullet = scene.Shoot(names::kBossBullet, at + Vec3{0, 1, 0}, E::None, BulletDirection::TopDown, 4);
  engine::Ref<engine::GameObject> shot = &bullet.gameObject();
  scene.StepSeconds(1);
  ASSERT_TRUE(shot);
  // Starting 1 above the ball and falling 4 units in the second, the shot should end 3 below it.
  // The limit of 2 leaves a unit of slack.
  EXPECT_LT(shot->transform().position().y, at.y - 2);
  EXPECT_EQ(ball.type, BallType::Sphere4);
  EXPECT_EQ(ball.iceLayer, 0);
}

}  // namespace
}  // namespace zindra
