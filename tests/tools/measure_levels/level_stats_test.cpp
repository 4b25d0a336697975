/*
 * Checks how run outcomes are folded into figures for each level, and those figures into lists of
 * levels that stand out. Small builders make won, lost and failed runs, and Campaign mixes them
 * into one set of twelve. SummarizeLevels turns such a set into one entry per level of the asked
 * range, which SummarizeCampaign then sorts into its lists. The expected numbers are worked out by
 * hand from the fixture, so a change to a run in Campaign moves the figures of two tests.
 */
#include "tools/measure_levels/level_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace measure {
namespace {

// The shots default to 10 against the fixed 30 of a lost run, so an average over both kinds
// differs from one over wins alone.
RunOutcome Won(int level, int seed, double seconds, int stars, int shots = 10) {
  return {level, seed, RunResult{true, seconds, shots, stars, 1, 0, false}, {}};
}
// A loss carries no stars but 2 boosters, which makes it the only source of boosters in the
// averages.
RunOutcome Lost(int level, int seed, double seconds, bool boss = false) {
  return {level, seed, RunResult{false, seconds, 30, 0, 3, 2, boss}, {}};
}
// Without a result there is only the error text, so such a run must count neither as a win nor as
// a loss.
RunOutcome Failed(int level, int seed) { return {level, seed, std::nullopt, "crashed with signal 11 (SIGSEGV)"}; }

// Level 1 easy but with a quick loss, level 2 a boss never beaten (one run crashed), level 3
// an opening level that is won only now and then.
std::vector<RunOutcome> Campaign() {
  // The levels and seeds are interleaved, so the summary has to pick out each level's runs by
  // number and not by position.
  return {Won(1, 1, 40.1, 3),  Lost(2, 1, 31.0, true), Won(3, 1, 60.3, 1),  Won(1, 2, 50.2, 2),
          Lost(2, 2, 22.5, true), Lost(3, 2, 45.0),     Lost(1, 3, 12.7),     Failed(2, 3),
          Lost(3, 3, 44.0),     Won(1, 4, 45.9, 3),    Lost(2, 4, 25.0, true), Won(3, 4, 70.1, 2)};
}

TEST(LevelStatsTest, SumsEachLevelFromItsOwnRuns) {
  const std::vector<LevelStats> levels = SummarizeLevels(1, 3, Campaign());
  ASSERT_EQ(levels.size(), 3u);

  const LevelStats& easy = levels[0];
  EXPECT_EQ(easy.runs, 4);
  EXPECT_EQ(easy.wins, 3);
  // Rates are percentages: 3 wins in 4 runs give 75, not 0.75.
  EXPECT_DOUBLE_EQ(easy.winRate, 75);
  EXPECT_NEAR(easy.averageSeconds, (40.1 + 50.2 + 12.7 + 45.9) / 4, 1e-9);  // lost runs count too
  ASSERT_TRUE(easy.averageStars);
  EXPECT_NEAR(*easy.averageStars, 8.0 / 3, 1e-9);  // won runs only
  EXPECT_NEAR(easy.averageShots, (10 + 10 + 30 + 10) / 4.0, 1e-9);
  // The one lost run used 2 boosters and the three wins none: 2 / 4 = 0.5.
  EXPECT_NEAR(easy.averageBoosters, 0.5, 1e-9);
  ASSERT_TRUE(easy.earliestLoss);
  EXPECT_DOUBLE_EQ(*easy.earliestLoss, 12.7);
  EXPECT_FALSE(easy.boss);

  const LevelStats& boss = levels[1];
  EXPECT_EQ(boss.runs, 3);  // the crashed run is no loss
  EXPECT_EQ(boss.wins, 0);
  EXPECT_TRUE(boss.boss);
  // No run was won, so there is nothing to average and the value stays empty instead of becoming
  // 0.
  EXPECT_FALSE(boss.averageStars);
  EXPECT_DOUBLE_EQ(*boss.earliestLoss, 22.5);

  EXPECT_DOUBLE_EQ(levels[2].winRate, 50);
}

TEST(LevelStatsTest, ALevelWithoutRunsOrLossesHasNoFiguresToShow) {
  const std::vector<LevelStats> levels = SummarizeLevels(1, 2, {Won(1, 1, 30, 3), Failed(2, 1)});
  EXPECT_FALSE(levels[0].earliestLoss);
  // The failed run leaves level 2 with zero counted runs, and its win rate must then be 0, not the
  // outcome of a division by zero.
  EXPECT_EQ(levels[1].runs, 0);
  EXPECT_DOUBLE_EQ(levels[1].winRate, 0);
}

TEST(LevelStatsTest, TheOrderRunsEndInChangesNoBit) {
  // Sums of these differ in their last bits when added in another order.
  std::vector<RunOutcome> outcomes;
  for (int seed = 1; seed <= 40; ++seed) outcomes.push_back(Won(1, seed, 0.1 * seed + 1e-7 / seed, seed % 3 + 1));
  std::vector<RunOutcome> reversed(outcomes.rbegin(), outcomes.rend());
  // Reversing gives seeds 40 down to 1, and the rotation starts them at 27: 27 to 1, then 40 to
  // 28.
  std::rotate(reversed.begin(), reversed.begin() + 13, reversed.end());
  const auto sum = [](const std::vector<RunOutcome>& runs) {
    double total = 0;
    for (const RunOutcome& run : runs) total += run.result->simSeconds;
    return total;
  };
  // If plain adding gave equal sums here, the comparisons below would pass without proving
  // anything.
  ASSERT_NE(sum(outcomes), sum(reversed)) << "the fixture must tell the orders apart";
  const LevelStats inOrder = SummarizeLevels(1, 1, outcomes)[0];
  const LevelStats shuffled = SummarizeLevels(1, 1, reversed)[0];
  // Comparing the bytes demands the very same bits, where a near comparison would hide a
  // difference in rounding.
  EXPECT_EQ(std::memcmp(&inOrder.averageSeconds, &shuffled.averageSeconds, sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&*inOrder.averageStars, &*shuffled.averageStars, sizeof(double)), 0);
}

TEST(LevelStatsTest, TheSummaryNamesTheTroubleSpots) {
  std::vector<RunOutcome> outcomes = Campaign();
  // Level 6 lies beyond the opening levels: 50 % is no trouble there, and neither is a late loss.
  outcomes.push_back(Won(6, 1, 80, 2));
  outcomes.push_back(Lost(6, 2, 21));
  const CampaignSummary summary = SummarizeCampaign(SummarizeLevels(1, 6, outcomes));
  // Level 3 stands at 50 % and stays out, while level 2 with no win is in.
  EXPECT_EQ(summary.belowLowWinRate, (std::vector<int>{2, 4, 5}));  // 4 and 5 had no runs at all
  // Level 1 is listed although it wins 75 %, so the bar for opening levels lies higher than the
  // general one.
  EXPECT_EQ(summary.openingBelowWinRate, (std::vector<int>{1, 2, 3, 4, 5}));
  // Only the loss at 12.7 s counts as early; those at 21 s on level 6 and 22.5 s on level 2 do
  // not.
  EXPECT_EQ(summary.earlyLoss, (std::vector<int>{1}));
  EXPECT_EQ(summary.withWin, (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(summary.withoutWin, (std::vector<int>{2, 4, 5}));
}

TEST(LevelStatsTest, LevelListsFoldRuns) {
  // Two neighbours already make a range, and an empty list still gives a word to print.
  const std::vector<std::pair<std::vector<int>, std::string>> cases = {
      {{}, "none"}, {{4}, "4"}, {{1, 2}, "1-2"}, {{1, 2, 3, 5, 7, 8, 10}, "1-3, 5, 7-8, 10"}};
  for (const auto& [levels, text] : cases) EXPECT_EQ(LevelList(levels), text);
}

}  // namespace
}  // namespace measure
