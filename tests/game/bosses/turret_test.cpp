// The fire turret: its firing rhythm, and its shots spraying a 120 degree fan round its
// facing, toward ten units from the world origin, where they are spent.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/boss3.h"
#include "game/core/sphere.h"
#include "tests/game/bosses/projectile_scene.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::GameObject;
using engine::Vec3;
using test::BossScene;

Boss3& MakeTurret(Vec3 at, float rotation, float interval) {
  GameObject& object = *engine::Instantiate(names::kBoss3, at, rotation);
  Boss3& turret = *object.GetComponent<Boss3>();
  turret.fireInterval = interval;
  turret.fireSpeed = 40;
  return turret;
}

std::vector<GameObject*> Shots(engine::Scene& scene) {
  std::vector<GameObject*> out;
  for (const auto& object : scene.objects())
    if (object->CompareTag("Boss3Fire") && !object->IsDestroying()) out.push_back(object.get());
  return out;
}

float Degrees(Vec3 v) { return std::atan2(v.y, v.x) * 180 / 3.14159265f; }

TEST(Turret, FiresOneShotEveryIntervalFromItsStart) {
  BossScene scene;
  MakeTurret({0, 3, 0}, 0, 2);
  scene.StepSeconds(1.95f);
  EXPECT_TRUE(Shots(scene.engine().scene()).empty());
  scene.StepSeconds(0.1f);
  EXPECT_EQ(Shots(scene.engine().scene()).size(), 1u);
  scene.StepSeconds(2);
  EXPECT_GE(Shots(scene.engine().scene()).size(), 1u);
  EXPECT_LE(Shots(scene.engine().scene()).size(), 2u);
}

// Where each shot's flight ends, against where the turret faces: within 60 degrees either
// way, both sides of the fan used.
TEST(Turret, ShotsSprayAHundredAndTwentyDegreeFanRoundItsFacing) {
  struct Case {
    Vec3 at;
    float rotation;
  } cases[] = {{{0, 3, 0}, 0}, {{-1.5f, 2.3f, 0}, 35}, {{2, 0, 0}, -90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    BossScene scene;
    Boss3& turret = MakeTurret(c.at, c.rotation, 100);
    scene.Step();
    const Vec3 facing = turret.directionPoint->transform().position() - turret.fireTr->transform().position();
    bool left = false, right = false;
    for (int shot = 0; shot < 24; ++shot) {
      turret.Fire();
      const std::vector<GameObject*> made = Shots(scene.engine().scene());
      ASSERT_EQ(made.size(), 1u);
      engine::Ref<GameObject> fire = made[0];
      Vec3 last = fire->transform().position();
      for (int frame = 0; frame < 120 && fire; ++frame) {
        last = fire->transform().position();
        scene.Step();
      }
      EXPECT_FALSE(fire) << "a shot that met no ball is spent where its flight ends";
      EXPECT_NEAR(last.Magnitude(), Boss3::kShotReach, 0.05f);
      float turn = Degrees(last) - Degrees(facing);
      turn = std::remainder(turn, 360.0f);
      EXPECT_GE(turn, -60.5f);
      EXPECT_LT(turn, 59.5f);
      (turn < 0 ? right : left) = true;
    }
    EXPECT_TRUE(left && right);
  }
}

// Whichever way it leaves, a shot fired onto a rolling ball covers it with a protect layer
// and is spent.
TEST(Turret, AShotOnARollingBallGivesItAProtectLayer) {
  test::ProjectileScene scene;
  Sphere& ball = scene.ChainBall(2, 3);
  Boss3& turret = MakeTurret({0, 20, 0}, 0, 100);
  scene.Step();
  turret.transform().SetPosition(ball.transform().position() - turret.fireTr->transform().localPosition());
  turret.Fire();
  scene.Step(5);
  EXPECT_EQ(ball.protectLayer, 1);
  EXPECT_TRUE(Shots(scene.e.scene()).empty());
}

}  // namespace
}  // namespace zindra
