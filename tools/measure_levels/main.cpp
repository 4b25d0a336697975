// measure_levels ZINDRA [LEVELS_DIR] [--seeds N] [--jobs J] [--levels A-B] [--report FILE.md]
//                [--plot FILE.svg] [--require-wins [--more-seeds M]] [--timeout S]
// Measures how hard each level is: the game's built-in player plays every level once per
// seed, each run its own headless game, and the results are summed up per level.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/measure_levels/level_files.h"
#include "tools/measure_levels/level_stats.h"
#include "tools/measure_levels/options.h"
#include "tools/measure_levels/plot_writer.h"
#include "tools/measure_levels/progress.h"
#include "tools/measure_levels/report_writer.h"
#include "tools/measure_levels/run_pool.h"

namespace {

// A signal handler may safely write little more than a volatile sig_atomic_t, so it only sets this
// flag. The pool gets the flag's address through PoolSettings, and main reads it again after the
// extra rounds.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// Ctrl-C or a kill ends the children and removes the temporary folders instead of leaving
// them behind.
void StopOnSignals() {
  // The braces zero the whole struct, so `sa_flags` lacks SA_RESTART and a blocking system call
  // can return early with EINTR when one of these signals arrives.
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a full disk may only show now. The stream also
  // remembers a failed open or write, which lets the one test below cover all three.
  out.close();
  if (out) return true;
  std::fprintf(stderr, "measure_levels: cannot write %s\n", path.string().c_str());
  return false;
}

// Prints each run without a result and appends it to `failed`, which is not cleared first.
void ReportFailedRuns(const std::vector<measure::RunOutcome>& outcomes, std::vector<measure::RunOutcome>& failed) {
  for (const measure::RunOutcome& outcome : outcomes) {
    if (outcome.result) continue;
    failed.push_back(outcome);
    std::fprintf(stderr, "measure_levels: level %d, seed %d: %s\n", outcome.level, outcome.seed,
                 outcome.error.c_str());
  }
}

// A hard level may lose its first few seeds by chance: before it counts as one that can no
// longer be won, `unwon` levels play further rounds of seeds until each has a win or the
// extra seeds are spent. Returns the levels still without a win.
std::vector<int> PlayOnUntilWon(std::vector<int> unwon, const measure::MeasureOptions& options,
                                const measure::PoolSettings& settings, std::vector<measure::RunOutcome>& failed) {
  // With 40 seeds and 100 more, the last seed is 140 and the rounds are 41-80, 81-120 and 121-140,
  // the last one cut short by std::min. With 0 more seeds the loop never starts and `unwon` comes
  // back unchanged.
  const int lastSeed = options.seeds + options.moreSeeds;
  for (int from = options.seeds + 1; !unwon.empty() && from <= lastSeed; from += options.seeds) {
    const int to = std::min(from + options.seeds - 1, lastSeed);
    std::fprintf(stderr, "no win yet on level %s: seeds %d-%d\n", measure::LevelList(unwon).c_str(), from, to);
    // The job list is rebuilt every round, so levels that have won meanwhile cost no further runs.
    std::vector<measure::RunJob> jobs;
    for (int level : unwon)
      for (int seed = from; seed <= to; ++seed) jobs.push_back({level, seed});
    const measure::PoolRun pool = measure::RunPool(jobs, settings, [](int) {});
    ReportFailedRuns(pool.outcomes, failed);
    // A stopped round leaves the loop before its wins are counted, so the levels it was playing
    // stay in the returned list.
    if (pool.stopped) break;
    // One win in this round is enough to drop a level from the list.
    std::erase_if(unwon, [&](int level) {
      return std::ranges::any_of(pool.outcomes, [&](const measure::RunOutcome& run) {
        return run.level == level && run.result && run.result->won;
      });
    });
  }
  return unwon;
}

}  // namespace

// Returns 2 before any run starts when the command line or the level folder does not fit, and 1
// when the pool fails or is stopped, in which case no report or plot is written. Otherwise the
// status reflects failed runs, files that could not be written and, with --require-wins, levels
// without a win.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<measure::MeasureOptions> parsed =
      measure::ParseOptions(args, measure::UsableCores(), std::filesystem::path(ZINDRA_ASSETS_DIR) / "levels", &error);
  if (!parsed) {
    std::fprintf(stderr, "measure_levels: %s\n%s", error.c_str(), measure::Usage().c_str());
    return 2;
  }
  const measure::MeasureOptions& options = *parsed;
  if (options.help) {
    std::printf("%s", measure::Usage().c_str());
    return 0;
  }

  const int levelCount = measure::CountLevelFiles(options.levelsDir);
  if (levelCount == 0) {
    std::fprintf(stderr, "measure_levels: no %s\n", measure::LevelFile(options.levelsDir, 1).string().c_str());
    return 2;
  }
  const int first = options.firstLevel.value_or(1);
  const int last = options.lastLevel.value_or(levelCount);
  // Checking the upper end is enough: ParseOptions accepts a range only if 1 <= A <= B, and
  // without --levels `last` is `levelCount` itself.
  if (last > levelCount) {
    std::fprintf(stderr, "measure_levels: levels %d-%d asked for, but %s holds levels 1-%d\n", first, last,
                 options.levelsDir.string().c_str(), levelCount);
    return 2;
  }

  // Jobs are listed level by level: levels 3-4 with two seeds give (3,1), (3,2), (4,1), (4,2).
  std::vector<measure::RunJob> jobs;
  for (int level = first; level <= last; ++level) {
    for (int seed = 1; seed <= options.seeds; ++seed) jobs.push_back({level, seed});
  }
  // From here on the three signals set the flag instead of ending the process, so the handlers
  // must be in place before the pool starts.
  StopOnSignals();
  measure::ProgressPrinter progress(stderr, last - first + 1, options.seeds, static_cast<int>(jobs.size()));
  progress.Update(0);
  measure::PoolSettings settings{options.zindra, options.levelsDir, options.jobs, options.timeoutSeconds,
                                 &stopRequested};
  measure::PoolRun pool;
  try {
    pool = measure::RunPool(jobs, settings, [&](int finished) { progress.Update(finished); });
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "\nmeasure_levels: %s\n", failure.what());
    return 1;
  }
  if (pool.stopped) {
    std::fprintf(stderr, "\nmeasure_levels: stopped after %zu of %zu runs\n", pool.outcomes.size(), jobs.size());
    return 1;
  }
  progress.Finish(static_cast<int>(pool.outcomes.size()));

  std::vector<measure::RunOutcome> failed;
  // Failed runs do not end the program: the summary, report and plot are still made from the runs
  // that gave a result, and the failures are handed to the report and turn the exit status to 1.
  ReportFailedRuns(pool.outcomes, failed);
  const std::vector<measure::LevelStats> levels = measure::SummarizeLevels(first, last, pool.outcomes);
  const measure::CampaignSummary summary = measure::SummarizeCampaign(levels);
  std::fprintf(stderr, "levels below 40 %%: %s; levels with a win: %s\n",
               measure::LevelList(summary.belowLowWinRate).c_str(), measure::LevelList(summary.withWin).c_str());

  bool ok = failed.empty();
  if (options.report) {
    std::vector<std::string> command = {argv[0]};
    command.insert(command.end(), args.begin(), args.end());
    const measure::ReportContext context{measure::CommandLine(command), options.seeds, failed};
    // WriteFile stands left of && so that it runs even when `ok` is already false. The other way
    // round, a single failed run would suppress the report.
    ok = WriteFile(*options.report, measure::DifficultyReport(levels, context)) && ok;
  }
  if (options.plot) ok = WriteFile(*options.plot, measure::DifficultyPlot(levels, options.seeds)) && ok;
  if (options.requireWins && !summary.withoutWin.empty()) {
    // Kept apart from `failed` because the report is already written by now and covers the first
    // seeds only. A failure in these later runs still changes the exit status.
    std::vector<measure::RunOutcome> laterFailures;
    const std::vector<int> unwon = PlayOnUntilWon(summary.withoutWin, options, settings, laterFailures);
    ok = ok && laterFailures.empty() && !stopRequested;
    if (!unwon.empty()) {
      std::fprintf(stderr, "measure_levels: no win over %d seeds: level %s\n", options.seeds + options.moreSeeds,
                   measure::LevelList(unwon).c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
