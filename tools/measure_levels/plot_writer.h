#pragma once

#include <string>
#include <vector>

#include "tools/measure_levels/level_stats.h"

namespace measure {

// An SVG picture of the campaign: a bar of the win rate per level on the left axis, a line
// of the average time on the right, boss levels shaded and crowned, the 40 % and 95 % marks
// dashed. In the game's dusk colours, so it sits well beside its screenshots.
std::string DifficultyPlot(const std::vector<LevelStats>& levels, int seeds);

// The top of the time axis: a round number of seconds, five gridline steps, at or above
// `longest`.
double TimeAxisTop(double longest);

}  // namespace measure
