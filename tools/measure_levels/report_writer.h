#pragma once

#include <string>
#include <vector>

#include "tools/measure_levels/level_stats.h"

namespace measure {

struct ReportContext {
  std::string command;  // the command line that makes this report again
  int seeds = 0;
  std::vector<RunOutcome> failedRuns;  // runs without a result, listed at the end
};

// The Markdown page of the levels' figures and the campaign's trouble spots. It holds
// nothing but the runs' figures and the command, so the same game and levels give the same
// page byte for byte.
std::string DifficultyReport(const std::vector<LevelStats>& levels, const ReportContext& context);

}  // namespace measure
