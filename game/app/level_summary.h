#pragma once

namespace zindra {

struct RunSummary;

// The level's figures so far, for the result line of a headless run.
void FillLevelSummary(RunSummary& summary);
// Whether the level being played has its result.
bool LevelFinished();

}  // namespace zindra
