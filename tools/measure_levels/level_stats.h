#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/measure_levels/run_result.h"

namespace measure {

// One (level, seed) run as the pool finished it: a result, or the reason there is none.
struct RunOutcome {
  int level = 0;
  int seed = 0;
  std::optional<RunResult> result;
  std::string error;  // set when there is no result
};

// What the runs of one level add up to. Runs without a result count nowhere.
struct LevelStats {
  int level = 0;
  int runs = 0;  // runs with a result
  int wins = 0;
  bool boss = false;
  double winRate = 0;            // per cent of `runs`
  double averageSeconds = 0;     // of every run, won or lost
  double averageShots = 0;       // of every run
  double averageItems = 0;       // of every run
  double averageBoosters = 0;    // of every run
  std::optional<double> averageStars;   // of the won runs; none without a win
  std::optional<double> earliestLoss;   // sim seconds of the quickest lost run
};

// Per level from `first` to `last`, whatever order the outcomes came in: the sums run in
// seed order so the same runs always give the same figures to the last bit.
std::vector<LevelStats> SummarizeLevels(int first, int last, std::vector<RunOutcome> outcomes);

// The campaign's trouble spots, each a list of level numbers in increasing order.
struct CampaignSummary {
  static constexpr double kLowWinRate = 40;
  static constexpr int kOpeningLevels = 5;
  static constexpr double kOpeningWinRate = 95;
  static constexpr double kEarlyLossSeconds = 20;

  std::vector<int> belowLowWinRate;
  std::vector<int> openingBelowWinRate;  // of levels 1 to kOpeningLevels
  std::vector<int> earlyLoss;            // a loss before kEarlyLossSeconds
  std::vector<int> withWin;
  std::vector<int> withoutWin;
};

CampaignSummary SummarizeCampaign(const std::vector<LevelStats>& levels);

// "1-4, 7, 9-10", or "none".
std::string LevelList(const std::vector<int>& levels);

}  // namespace measure
