// The item drop rule after an explosion: size, chance, the level's cap and gap, the screen
// edge, and which kinds can drop.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::ChainFixture;
using test::OnePathLevel;

std::string Level(const std::string& itemConfig) {
  return OnePathLevel(R"([{"listBalls": "1"}])", R"("itemConfig": )" + itemConfig + ", ");
}

// `n` balls in a row around `centre`, as an exploded run hands them over.
std::vector<Sphere*> ExplodedRun(int n, Vec3 centre = {0, 0, 0}) {
  std::vector<Sphere*> balls;
  for (int i = 0; i < n; ++i) {
    Sphere* ball = SphereController::Spawn(BallType::Sphere1);
    ball->transform().SetPosition(centre + Vec3{(static_cast<float>(i) - static_cast<float>(n / 2)) * 0.52f, 0, 0});
    balls.push_back(ball);
  }
  return balls;
}

size_t ItemsOnBoard(ChainFixture& level) {
  size_t n = 0;
  for (engine::GameObject* item : level.engine().scene().FindGameObjectsWithTag("Item"))
    if (!item->IsDestroying()) ++n;
  return n;
}

TEST(ItemDrop, ThreeBallsNeverDropWithTheDefaultsAndFourCan) {
  {
    ChainFixture level(OnePathLevel(R"([{"listBalls": "1"}])"));
    for (int i = 0; i < 200; ++i) level.main().SpawnRandomItem(ExplodedRun(3));
    EXPECT_EQ(level.main().numItems, 0);
  }
  ChainFixture level(Level(R"({"randomCoef": 100})"));
  level.main().SpawnRandomItem(ExplodedRun(4));
  level.Step();
  EXPECT_EQ(level.main().numItems, 1);
  EXPECT_EQ(ItemsOnBoard(level), 1u);
}

// Near the edge nothing is made, but the drop is spent: the fifth is the last either way.
TEST(ItemDrop, TheFifthDropIsTheLastAndOneAtTheEdgeCounts) {
  ChainFixture level(Level(R"({"randomCoef": 100, "gapTime": 0, "maxItems": 5})"));
  for (int i = 0; i < 4; ++i) level.main().SpawnRandomItem(ExplodedRun(4, {static_cast<float>(i) - 1.5f, 1, 0}));
  level.main().SpawnRandomItem(ExplodedRun(4, {0, 6.0f, 0}));  // within a unit of the top edge
  level.Step();
  EXPECT_EQ(level.main().numItems, 5);
  EXPECT_EQ(ItemsOnBoard(level), 4u);
  level.main().SpawnRandomItem(ExplodedRun(4));
  level.Step();
  EXPECT_EQ(level.main().numItems, 5);
  EXPECT_EQ(ItemsOnBoard(level), 4u);
}

TEST(ItemDrop, AnItemWaitsForTheGapAfterTheLastOne) {
  ChainFixture level(Level(R"({"randomCoef": 100, "gapTime": 3})"));
  level.main().SpawnRandomItem(ExplodedRun(4, {-1, 0, 0}));
  level.StepSeconds(2.5f);
  level.main().SpawnRandomItem(ExplodedRun(4, {1, 0, 0}));
  EXPECT_EQ(level.main().numItems, 1);
  level.StepSeconds(0.6f);
  level.main().SpawnRandomItem(ExplodedRun(4, {1, 0, 0}));
  EXPECT_EQ(level.main().numItems, 2);
}

// The item lands on the middle ball of the run, a little toward the viewer.
TEST(ItemDrop, TheItemLandsOnTheMiddleBall) {
  ChainFixture level(Level(R"({"randomCoef": 100})"));
  const std::vector<Sphere*> run = ExplodedRun(5, {1, 2, 0});
  level.main().SpawnRandomItem(run);
  level.Step();
  std::vector<engine::GameObject*> items = level.engine().scene().FindGameObjectsWithTag("Item");
  ASSERT_EQ(items.size(), 1u);
  const Vec3 expected = run[2]->transform().position() - Vec3{0, 0, 0.3f};
  EXPECT_LT(Vec3::Distance(items[0]->transform().position(), expected), 1e-4f);
}

// A scene that registers fewer kinds than there are weights draws only among its own.
TEST(ItemDrop, OnlyTheRegisteredKindsDrop) {
  ChainFixture level(Level(R"({"randomCoef": 100, "gapTime": 0})"));
  MonoUtils::instance->items.resize(2);
  std::set<std::string> dropped;
  for (int i = 0; i < 60; ++i) {
    level.main().numItems = 0;
    level.main().SpawnRandomItem(ExplodedRun(4));
  }
  level.Step();
  for (engine::GameObject* item : level.engine().scene().FindGameObjectsWithTag("Item")) dropped.insert(item->name());
  EXPECT_EQ(dropped.size(), 2u);
  for (const std::string& name : dropped)
    EXPECT_TRUE(name.find(MonoUtils::instance->items[0].name) != std::string::npos ||
                name.find(MonoUtils::instance->items[1].name) != std::string::npos)
        << name;
}

TEST(ItemDrop, TheCountersRestartWithEachLevel) {
  ChainFixture level(Level(R"({"randomCoef": 100, "gapTime": 11})"));
  level.main().SpawnRandomItem(ExplodedRun(4));
  ASSERT_EQ(level.main().numItems, 1);
  level.main().StartLevel(level.main().attacks, 2);
  EXPECT_EQ(level.main().numItems, 0);
  level.main().SpawnRandomItem(ExplodedRun(4));
  EXPECT_EQ(level.main().numItems, 1) << "no gap carried over from the level before";
}

}  // namespace
}  // namespace zindra
