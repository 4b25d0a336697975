#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace measure {

struct MeasureOptions {
  std::filesystem::path zindra;     // the game executable that plays the levels
  std::filesystem::path levelsDir;  // the folder of Level_N.json files
  int seeds = 40;                   // seeds 1..seeds per level
  int jobs = 1;                     // runs side by side
  std::optional<int> firstLevel;    // --levels A-B; every level of the folder without it
  std::optional<int> lastLevel;
  std::optional<std::filesystem::path> report;  // the Markdown report
  std::optional<std::filesystem::path> plot;    // the SVG plot
  bool requireWins = false;
  // With requireWins: a level with no win over its seeds plays up to this many more, a
  // round of `seeds` at a time, before it counts as one that cannot be won. These runs only
  // settle that question; the report and plot are of seeds 1..seeds.
  int moreSeeds = 0;
  double timeoutSeconds = 120;  // wall time a run may take before it is killed
  bool help = false;
};

// The options of `args` (without the program name), or the reason they make no sense in
// `error`. `defaultJobs` and `defaultLevelsDir` stand where the options leave them out.
std::optional<MeasureOptions> ParseOptions(const std::vector<std::string>& args, int defaultJobs,
                                           const std::filesystem::path& defaultLevelsDir, std::string* error);

std::string Usage();

// The processors this process may run on.
int UsableCores();

// `args` as one line a shell would read back the same: the command that regenerates a report.
std::string CommandLine(const std::vector<std::string>& args);

}  // namespace measure
