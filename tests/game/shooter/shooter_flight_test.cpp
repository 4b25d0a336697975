// Special loads and the flight state: a load ends the flight of the shot an item consumed,
// and never the flight of another shot still in the air.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using test::kDown;
using test::QuietLevel;
using test::ShooterFixture;

long Flights() { return std::count(GameState::states.begin(), GameState::states.end(), GameState::State::Flying); }

// The chain's gift (a bomb once the path is nearly empty) while a shot is on its way down,
// away from the chain: the shot keeps its flight, so the cannon waits for it.
TEST(ShooterFlight, AChainsGiftLeavesTheShotInTheAirFlying) {
  ShooterFixture level(QuietLevel(R"("numberChangeColorBallMax": 1, "changeColorRate": 3, )"));
  level.Step();
  BallShooter& shooter = level.shooter();
  ASSERT_TRUE(shooter.AimAndFire(kDown));
  Sphere* shot = shooter.flyingBall.get();
  ASSERT_LE(level.chain().Count(), 3);
  level.chain().showbom = true;
  level.Step(3);
  ASSERT_EQ(shooter.LoadedType(), BallType::Bomb);
  ASSERT_TRUE(shooter.flyingBall && shooter.flyingBall.get() == shot);
  EXPECT_EQ(shot->status, Sphere::Status::Flying);
  EXPECT_EQ(Flights(), 1);
  EXPECT_FALSE(shooter.AimAndFire(kDown)) << "a second ball while the first still flies";
}

struct ConsumedLoad {
  const char* name;
  void (BallShooter::*load)(BallShooter::Flight);
  BallType loaded;
};

const ConsumedLoad kConsumedLoads[] = {
    {"bomb", &BallShooter::CreateBomb, BallType::Bomb},
    {"colour shot", &BallShooter::CreateColor, BallType::Color},
    {"rainbow", &BallShooter::CreateMultiColors, BallType::MultiColor},
};

// Two flights registered (the consumed shot's and another one): the load ends one, and
// only once its ball is in place, also when it waited for a swap to end.
TEST(ShooterFlight, ALoadForAConsumedShotEndsThatOneFlightWhenTheBallIsIn) {
  for (const ConsumedLoad& c : kConsumedLoads)
    for (bool duringSwap : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (duringSwap ? " during a swap" : ""));
      ShooterFixture level(QuietLevel());
      level.Step();
      BallShooter& shooter = level.shooter();
      GameState::BeginFlying();
      GameState::BeginFlying();
      if (duringSwap) {
        ASSERT_TRUE(shooter.Swap());
      }
      (shooter.*c.load)(BallShooter::Flight::ConsumedShot);
      EXPECT_EQ(Flights(), 2) << "not before the new ball is in place";
      ASSERT_TRUE(level.StepUntil([&] { return shooter.LoadedType() == c.loaded; }, 30));
      EXPECT_EQ(Flights(), 1);
      level.Step(30);
      EXPECT_EQ(Flights(), 1) << "ended once";
    }
}

// A load the player asked for (a booster) ends no flight.
TEST(ShooterFlight, APlainLoadEndsNoFlight) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  GameState::BeginFlying();
  shooter.CreateBomb();
  level.Step(2);
  ASSERT_EQ(shooter.LoadedType(), BallType::Bomb);
  EXPECT_EQ(Flights(), 1);
}

}  // namespace
}  // namespace zindra
