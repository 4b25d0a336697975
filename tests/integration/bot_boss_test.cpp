// The built-in player beats the shipped boss levels as a player would: the boss falls to
// its shots before the chains get near their holes, and the result line says so.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/integration/zindra_process.h"

namespace zindra {
namespace {

using nlohmann::json;
using testing::RunZindra;

class BotBeatsBoss : public ::testing::TestWithParam<int> {};

// The later boss levels are meant to be lost now and then, and a chain cleared before the
// boss falls wins too; so the bot must win most of a few seeds, hit the boss in every win,
// and beat it in at least one.
TEST_P(BotBeatsBoss, OnMostSeeds) {
  int wins = 0, bossesBeaten = 0;
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const testing::ZindraRun run =
        RunZindra("--headless --bot --level " + std::to_string(GetParam()) + " --seed " + std::to_string(seed));
    ASSERT_EQ(run.status, 0) << run.err;
    const json line = json::parse(run.out);
    ASSERT_TRUE(line.contains("boss")) << run.out;
    if (line["result"] != "won") continue;
    ++wins;
    if (line["boss"]["defeated"]) ++bossesBeaten;
    EXPECT_GT(line["boss"]["hits"], 0) << run.out;
  }
  EXPECT_GE(wins, 2);
  EXPECT_GE(bossesBeaten, 1);
}

// The lantern over the pond, the mushroom that becomes the frog, the lantern behind the moss
// block, the tiki, the clockwork owl, the lantern inside its ring.
INSTANTIATE_TEST_SUITE_P(ShippedBossLevels, BotBeatsBoss, ::testing::Values(5, 10, 25, 45, 55, 60));

TEST(BotBeatsBoss, ALevelWithoutABossHasNoBossField) {
  const testing::ZindraRun run = RunZindra("--headless --bot --level 1 --frames 60");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(json::parse(run.out).contains("boss")) << run.out;
}

}  // namespace
}  // namespace zindra
