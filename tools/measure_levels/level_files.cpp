#include "tools/measure_levels/level_files.h"

#include <string>

namespace measure {

std::filesystem::path LevelFile(const std::filesystem::path& levelsDir, int level) {
  return levelsDir / ("Level_" + std::to_string(level) + ".json");
}

// The game's own rule (CountLevelFiles of the map) again: the tool stays free of the game
// library, and the rule is this one loop.
int CountLevelFiles(const std::filesystem::path& levelsDir) {
  int count = 0;
  std::error_code error;
  while (std::filesystem::is_regular_file(LevelFile(levelsDir, count + 1), error)) ++count;
  return count;
}

}  // namespace measure
