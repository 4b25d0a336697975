// Flights of small pictures to the balance: their curve, their pictures, and a flight
// redirected while it is under way.

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/level/items/coin.h"
#include "game/level/items/spawn_and_move_objects.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::ChainFixture;
using test::OnePathLevel;

// The bend lies half a unit to the side nearer the board's middle, one unit toward the
// viewer; on a tie, to the right of the way the flight goes.
TEST(PickUpFlight, TheCurveBendsTowardTheMiddleOfTheBoard) {
  struct Case {
    Vec3 begin, end, bend;
  } cases[] = {
      {{0, 2, 0}, {4, 2, 0}, {2, 1.5f, -1}},
      {{0, -2, 0}, {4, -2, 0}, {2, -1.5f, -1}},
      {{-2, 0, 0}, {2, 0, 0}, {0, -0.5f, -1}},
      {{1, 1, 0.5f}, {1, 1, 0.5f}, {1, 1, -0.5f}},
  };
  for (const Case& c : cases) {
    const Vec3 bend = FlightBend(c.begin, c.end);
    EXPECT_LT(Vec3::Distance(bend, c.bend), 1e-4f) << bend.x << ", " << bend.y << ", " << bend.z;
  }
  const std::vector<Vec3> coin = CoinFlightWaypoints({0, 2, 0}, {4, 2, 0});
  ASSERT_EQ(coin.size(), 3u);
  EXPECT_FLOAT_EQ(coin.front().z, -1);
  EXPECT_FLOAT_EQ(coin.back().z, -1);
}

std::vector<Coin*> Pictures(ChainFixture& level) {
  std::vector<Coin*> live;
  for (Coin* coin : level.engine().scene().FindObjectsOfType<Coin>())
    if (!coin->gameObject().IsDestroying()) live.push_back(coin);
  return live;
}

// Three pictures, a second apart; the flight is turned elsewhere after the first one left,
// and the later ones start from the new place. Each is gone when it arrives.
TEST(PickUpFlight, PicturesFollowTheWaypointsAsTheyAreWhenTheyLeave) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1"}])"));
  auto& flight = level.engine().scene().CreateObject("Flight").AddComponent<SpawnAndMoveObjects>();
  flight.picture = {names::kCoin};
  flight.quality = 3;
  flight.gapTime = 1.0f;
  flight.tweenArgs = {.speed = 7};
  flight.waypoints = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  flight.Spawn();
  ASSERT_EQ(Pictures(level).size(), 1u);
  flight.waypoints = {{-3, 0, 0}, {-2, 1, 0}, {-1, 0, 0}};
  level.StepSeconds(0.6f);
  EXPECT_TRUE(Pictures(level).empty()) << "the first one arrived";
  level.StepSeconds(0.45f);
  std::vector<Coin*> second = Pictures(level);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_LT(second[0]->transform().position().x, -1.5f);
  level.StepSeconds(3);
  EXPECT_TRUE(Pictures(level).empty());
}

}  // namespace
}  // namespace zindra
