/*
 * Follows the tower's ice shots from the throw to their end. The timing and reach tests make a
 * tower from its template, step the scene and find its shots by their tag. The direction rule is
 * tested as a plain function with fixed angles. The last test needs no tower: it makes shots from
 * the scene's holder and lets balls touch them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "game/art/template_names.h"
#include "game/bosses/fire_tower.h"
#include "tests/game/bosses/projectile_scene.h"

// The ice tower: when it throws, where its shots go, and what they do to a rolling ball.

namespace zindra {
namespace {

using engine::GameObject;
using engine::Vec3;
using test::ProjectileScene;

std::vector<GameObject*> IceShots(ProjectileScene& scene) {
  std::vector<GameObject*> out;
  for (const auto& object : scene.e.scene().objects())
    if (object->CompareTag("IceFire") && !object->IsDestroying()) out.push_back(object.get());
  return out;
}

FireTower& MakeTower(Vec3 at) {
  return *engine::Instantiate(names::kFireTower, at)->GetComponent<FireTower>();
}

TEST(FireTower, ThrowsOneIceShotEveryFourSecondsFromItsMuzzle) {
  ProjectileScene scene;
  FireTower& tower = MakeTower({0, 30, 0});
  // The clock is sampled on both sides of each throw: at 3.9 and 4.1 s for the first, then at 7.9
  // and 8.1 s for the second.
  scene.StepSeconds(3.9f);
  EXPECT_TRUE(IceShots(scene).empty());
  scene.StepSeconds(0.2f);
  std::vector<GameObject*> shots = IceShots(scene);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0]->GetComponent<engine::Collider>(), nullptr);
  // Out of the muzzle, on its way.
  EXPECT_LT(Vec3::Distance(shots[0]->transform().position(), tower.fireTr->transform().position()), 2.0f);
  scene.StepSeconds(3.8f);
  EXPECT_LE(IceShots(scene).size(), 1u);
  scene.StepSeconds(0.2f);
  EXPECT_EQ(IceShots(scene).size(), 2u);
}

TEST(FireTower, ShotsFlyToTenUnitsFromTheOriginAndAreSpentThere) {
  ProjectileScene scene;
  FireTower& tower = MakeTower({0, 30, 0});
  tower.fireSpeed = 40;
  // Stops just after the first throw, at 4 s, so the fast shot is caught while it is still on its
  // way.
  scene.StepSeconds(4.05f);
  std::vector<GameObject*> shots = IceShots(scene);
  ASSERT_EQ(shots.size(), 1u);
  engine::Ref<GameObject> shot = shots[0];
  Vec3 last = shot->transform().position();
  for (int frame = 0; frame < 300 && shot; ++frame) {
    // The position is saved before each step because the shot may be gone after it. What remains
    // is the last place where it was seen.
    last = shot->transform().position();
    scene.Step();
  }
  EXPECT_FALSE(shot) << "a shot that met no ball does not stay on the board";
  // The reach is measured from the world's origin, not from the muzzle: a tower at height 30 still
  // has its shot end 10 units from the origin.
  EXPECT_NEAR(last.Magnitude(), FireTower::SHOT_REACH, 0.05f);
}

TEST(FireTower, TheDirectionIsTheFacingTurnedByTheDrawnAngle) {
  struct Case {
    Vec3 muzzle, facing;
    float degrees;
    Vec3 expected;
  };
  // The direction from muzzle to facing is cut to length 1 and turned anticlockwise by the angle.
  // From (1, 1) to (1, -1) it points down, and 90 degrees more make it (1, 0). Muzzle and facing
  // on one spot give zero whatever the angle.
  const Case cases[] = {
      {{0, 0, 0}, {0, -2, 0}, 0, {0, -1, 0}},
      {{1, 1, 0}, {1, -1, 0}, 90, {1, 0, 0}},
      {{0, 0, 0}, {3, 0, 0}, -180, {-1, 0, 0}},
      {{2, 2, 0}, {2, 2, 0}, 45, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const Vec3 d = IceShotDirection(c.muzzle, c.facing, c.degrees);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
  }
}

TEST(FireTower, AnIceShotFreezesTheRollingBallItTouchesAndIsUsedUp) {
  ProjectileScene scene;
  Sphere& ball = scene.ChainBall(0, 10);
  const Vec3 at = ball.transform().position();
  GameObject* shot = engine::Instantiate(scene.holder.IceCoverFire, at + Vec3{0, 2, 0});
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->CompareTag("IceFire"));
  engine::Ref<GameObject> alive = shot;
  // The path runs from 2 above the ball to 3 below it, 5 units at speed 8, so the move would be
  // over well within the time stepped.
  engine::Tween::MoveTo(*shot, at - Vec3{0, 3, 0}, {.speed = 8});
  scene.StepSeconds(1.5f);
  EXPECT_EQ(ball.iceLayer, 1);
  EXPECT_TRUE(ball.iceCover);
  // A used-up shot may be gone, on its way out, or still there with its collider off. In each case
  // it can't touch another ball.
  EXPECT_TRUE(!alive || alive->IsDestroying() || !alive->GetComponent<engine::Collider>()->enabled());
  // A ball in flight lets it through.
  Sphere& flying = scene.ChainBall(1, 14);
  flying.status = BallStatus::Flying;
  GameObject* second = engine::Instantiate(scene.holder.IceCoverFire, flying.transform().position());
  // Here the ball handles the contact, not the shot, so the call is made on the ball with the
  // shot's collider.
  flying.OnTriggerEnter(*second->GetComponent<engine::Collider>());
  EXPECT_EQ(flying.iceLayer, 0);
  EXPECT_TRUE(second->GetComponent<engine::Collider>()->enabled());
}

}  // namespace
}  // namespace zindra
