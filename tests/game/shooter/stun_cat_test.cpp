// The cat beside the cannon: dizzy while the cannon is stunned, itself again after, and
// always at the cannon's side.

#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/shooter/ctr_green.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::QuietLevel;
using test::ShooterFixture;

TEST(StunCat, PlaysHurtWhileTheCannonIsStunnedAndIdleOnceItIsFree) {
  ShooterFixture level(QuietLevel());
  Ctr_Green& cat = *engine::Instantiate(names::kGreenCat)->GetComponent<Ctr_Green>();
  const engine::SkeletonAnimation& animation = *cat.GetComponent<engine::SkeletonAnimation>();
  engine::GameObject& fire = level.engine().scene().CreateObject("Fire");
  level.Step();
  EXPECT_EQ(animation.AnimationName(0), "idle");

  level.shooter().HitByFire(fire);
  level.Step();
  EXPECT_EQ(animation.AnimationName(0), "Hurt");
  // A second hit keeps the cat dizzy until the stun it restarted is over.
  level.StepSeconds(1.5f);
  level.shooter().HitByFire(fire);
  level.StepSeconds(1.5f);
  EXPECT_TRUE(level.shooter().isStunning);
  EXPECT_EQ(animation.AnimationName(0), "Hurt");
  level.StepSeconds(0.6f);
  EXPECT_FALSE(level.shooter().isStunning);
  EXPECT_EQ(animation.AnimationName(0), "idle");
}

TEST(StunCat, SitsBesideTheCannonOnTheSideAwayFromTheNextBall) {
  ShooterFixture level(QuietLevel());
  Ctr_Green& cat = *engine::Instantiate(names::kGreenCat)->GetComponent<Ctr_Green>();
  level.cannon().SetPosition({1, -2, 0});
  level.Step(2);
  const Vec3 at = cat.transform().position() - level.cannon().position();
  const float nextSide = level.shooter().nextCup->transform().position().x - level.cannon().position().x;
  EXPECT_NEAR(std::abs(at.x), std::abs(cat.offset.x), 1e-5f);
  EXPECT_NEAR(at.y, cat.offset.y, 1e-5f);
  EXPECT_LT(at.x * nextSide, 0) << "the cat and the next ball sit on either side";
}

}  // namespace
}  // namespace zindra
