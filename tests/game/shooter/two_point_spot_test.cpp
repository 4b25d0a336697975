// A two-point spot moves the cannon onto itself while pressed, and the press fires nothing.

#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/core/game_state.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::QuietLevel;
using test::ShooterFixture;

TEST(TwoPointSpot, HoldingItMovesTheCannonThereAndNoShotFiresUntilRelease) {
  ShooterFixture level(QuietLevel(R"("shooterType": "Up", )"));
  level.StepSeconds(1);
  const Vec3 spot{2, -2.5f, 0};
  engine::Instantiate(names::kTwoPointSpot, spot);
  // Gives the cannon a depth different from the spot's 0, so the position check below can tell a
  // kept depth from a copied one.
  level.cannon().SetPosition({0, 0, -0.2f});
  level.Step();
  // A shot would move the next ball up, so finding this same pointer loaded later proves that
  // nothing was fired.
  const Sphere* loaded = level.shooter().LoadedBall();
  ASSERT_NE(loaded, nullptr);

  level.PressAt(spot);
  level.StepSeconds(0.5f);
  EXPECT_EQ(level.cannon().position(), (Vec3{spot.x, spot.y, -0.2f})) << "the cannon keeps its depth";
  // The level asks for "Up", so Rotate here comes from holding the spot.
  EXPECT_EQ(level.shooter().type, BallShooter::Type::Rotate);
  EXPECT_TRUE(level.shooter().istwodiem);
  EXPECT_EQ(level.shooter().LoadedBall(), loaded) << "a held spot fires nothing";
  EXPECT_FALSE(GameState::IsFlying());

  level.Release(spot);
  level.Step();
  EXPECT_FALSE(level.shooter().istwodiem);
  EXPECT_EQ(level.shooter().LoadedBall(), loaded) << "nor does letting it go";

  // From the spot the cannon fires as usual.
  level.PressAt({spot.x, 3, 0});
  // The press gets a frame of its own before the release, and the shot has gone once the release
  // is handled.
  level.Step();
  level.Release({spot.x, 3, 0});
  level.Step();
  EXPECT_NE(level.shooter().LoadedBall(), loaded);
}

}  // namespace
}  // namespace zindra
