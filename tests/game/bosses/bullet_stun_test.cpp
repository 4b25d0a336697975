#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/bullet.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "tests/game/shooter/shooter_fixture.h"

// A boss shot aimed at the player reaches the cannon in a running level.

namespace zindra {
namespace {

using engine::Vec3;
using test::QuietLevel;
using test::ShooterFixture;

TEST(BulletStun, AHarmlessShotPassesTheChainStunsTheCannonAndFliesOn) {
  ShooterFixture level(QuietLevel());
  level.StepSeconds(4);
  ASSERT_GT(level.chain().Count(), 0);
  // Aimed at the cannon from beyond the first chain ball, so it crosses the chain on its way.
  const Sphere& ball = *level.chain().At(0);
  const Vec3 cannon = level.shooter().transform().position();
  const Vec3 from = cannon + (ball.transform().position() - cannon) * 1.5f;
  engine::GameObject* object = engine::Instantiate(names::kBossBullet, from);
  ASSERT_NE(object, nullptr);
  Bullet& bullet = *object->GetComponent<Bullet>();
  bullet.timeToDestroy = 20;
  bullet.Init(3, level.shooter().transform(), BulletDirection::MoveToPlayer, NEW_BULLET_TYPE::None);
  engine::Ref<engine::GameObject> shot = object;
  const BallType before = ball.type;

  ASSERT_TRUE(level.StepUntil([&] { return level.shooter().isStunning; }, 600));
  EXPECT_EQ(level.chain().At(0)->type, before);
  EXPECT_EQ(level.chain().At(0)->iceLayer, 0);
  ASSERT_TRUE(shot) << "the cannon does not use the shot up";
  const Vec3 there = shot->transform().position();
  level.Step(10);
  EXPECT_GT(Vec3::Distance(shot->transform().position(), there), 0.3f);
}

}  // namespace
}  // namespace zindra
