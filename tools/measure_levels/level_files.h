#pragma once

#include <filesystem>

namespace measure {

// Level_N.json in `levelsDir`.
std::filesystem::path LevelFile(const std::filesystem::path& levelsDir, int level);

// Levels Level_1, Level_2, ... as long as the files follow each other without a gap: the
// levels the game's map offers from that folder.
int CountLevelFiles(const std::filesystem::path& levelsDir);

}  // namespace measure
