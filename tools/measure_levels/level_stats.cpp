/*
 * Boils single runs down to figures per level, and those down to lists of levels that stand out.
 * SummarizeLevels orders its own copy of the outcomes and has Summarize scan it once per level.
 * SummarizeCampaign then tests those figures against fixed thresholds, and LevelList prints such a
 * list with neighbouring numbers folded together.
 */
#include "tools/measure_levels/level_stats.h"

#include <algorithm>

namespace measure {
namespace {

LevelStats Summarize(int level, const std::vector<RunOutcome>& outcomes) {
  LevelStats stats;
  stats.level = level;
  double seconds = 0, shots = 0, items = 0, boosters = 0, stars = 0;
  for (const RunOutcome& outcome : outcomes) {
    if (outcome.level != level) continue;
    if (!outcome.result) continue;
    const RunResult& run = *outcome.result;
    ++stats.runs;
    stats.boss = stats.boss || run.boss;
    seconds += run.simSeconds;
    shots += run.shots;
    items += run.items;
    boosters += run.boosters;
    if (run.won) {
      ++stats.wins;
      // Stars are summed for wins alone, to match the division by `wins` below: two wins with 3
      // and 2 stars among four runs average 2.5.
      stars += run.stars;
    } else if (!stats.earliestLoss || run.simSeconds < *stats.earliestLoss) {
      stats.earliestLoss = run.simSeconds;
    }
  }
  // Returning here avoids dividing by zero. The win rate stays 0, so SummarizeCampaign lists a
  // level without results as below the low win rate and as without a win.
  if (stats.runs == 0) return stats;
  stats.winRate = 100.0 * stats.wins / stats.runs;
  stats.averageSeconds = seconds / stats.runs;
  stats.averageShots = shots / stats.runs;
  stats.averageItems = items / stats.runs;
  stats.averageBoosters = boosters / stats.runs;
  if (stats.wins > 0) stats.averageStars = stars / stats.wins;
  return stats;
}

}  // namespace

std::vector<LevelStats> SummarizeLevels(int first, int last, std::vector<RunOutcome> outcomes) {
  std::sort(outcomes.begin(), outcomes.end(), [](const RunOutcome& a, const RunOutcome& b) {
    return a.level != b.level ? a.level < b.level : a.seed < b.seed;
  });
  std::vector<LevelStats> levels;
  for (int level = first; level <= last; ++level) levels.push_back(Summarize(level, outcomes));
  return levels;
}

CampaignSummary SummarizeCampaign(const std::vector<LevelStats>& levels) {
  CampaignSummary summary;
  for (const LevelStats& level : levels) {
    if (level.winRate < CampaignSummary::kLowWinRate) summary.belowLowWinRate.push_back(level.level);
    if (level.level <= CampaignSummary::kOpeningLevels && level.winRate < CampaignSummary::kOpeningWinRate) {
      summary.openingBelowWinRate.push_back(level.level);
    }
    if (level.earliestLoss && *level.earliestLoss < CampaignSummary::kEarlyLossSeconds) {
      summary.earlyLoss.push_back(level.level);
    }
    (level.wins > 0 ? summary.withWin : summary.withoutWin).push_back(level.level);
  }
  return summary;
}

std::string LevelList(const std::vector<int>& levels) {
  if (levels.empty()) return "none";
  std::string list;
  // Each pass takes one stretch of consecutive numbers: 1, 2, 3, 4, 7 first gives "1-4", then
  // jumps to index 4 and adds ", 7". Folding needs the numbers in increasing order.
  for (size_t i = 0; i < levels.size();) {
    size_t end = i;
    while (end + 1 < levels.size() && levels[end + 1] == levels[end] + 1) ++end;
    if (!list.empty()) list += ", ";
    list += std::to_string(levels[i]);
    if (end > i) list += "-" + std::to_string(levels[end]);
    i = end + 1;
  }
  return list;
}

}  // namespace measure
