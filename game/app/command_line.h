#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zindra {

// The options of the zindra executable. They are a stable interface: scripts, tests and
// the README rely on them.
inline constexpr double kMaxAdLatencySeconds = 60;

struct CommandLine {
  bool headless = false;
  std::optional<int> frames;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string dataDir;
  // The folder of pictures the build painted; empty: none, nullopt: the build's own.
  std::optional<std::string> paintedDir;
  std::optional<int> level;
  std::string levelsDir;
  // The server of the remote configuration and promotions; nullopt: the build's own
  // (none for a headless run), "": offline.
  std::optional<std::string> remoteRoot;
  // House ads: replace the build's fill rate and load time for this run.
  std::optional<double> adFillRate;
  std::optional<double> adLatency;
  bool bot = false;
  // The bot watches a video at the continue offer when one is ready (it gives up otherwise).
  bool botVideos = false;
  std::string screenshot;
  std::string scene;
  std::string checkLevelsDir;
  std::string traceFile;
  bool reportFirstFrame = false;
  bool help = false;
};

struct ParseResult {
  CommandLine options;
  std::vector<std::string> errors;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace zindra
