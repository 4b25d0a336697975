#pragma once

#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "tools/measure_levels/level_stats.h"

namespace measure {

struct RunJob {
  int level = 0;
  int seed = 0;
};

struct PoolSettings {
  std::filesystem::path zindra;
  std::filesystem::path levelsDir;
  int jobs = 1;
  double timeoutSeconds = 120;
  // Set (by a signal handler) to stop: running children are killed, no new one starts.
  const volatile std::sig_atomic_t* stop = nullptr;
};

struct PoolRun {
  std::vector<RunOutcome> outcomes;  // in the order the runs ended
  bool stopped = false;              // `stop` was set before every run ended
};

// Plays every job as a child process `zindra --headless --level L --bot --seed S --data-dir D
// --levels DIR`, at most `jobs` at a time, each with a fresh data folder of its own under a
// temporary folder of the pool, all removed afterwards. No shell is involved: paths go to the
// child as they are. A child that crashes, exits with a failure, runs past the time-out or
// prints no result line gives an outcome with an error. `onRunEnded` gets the count of
// finished runs after each.
PoolRun RunPool(const std::vector<RunJob>& jobs, const PoolSettings& settings,
                const std::function<void(int finished)>& onRunEnded);

}  // namespace measure
