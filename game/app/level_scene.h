#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace zindra {

struct RunSummary;

// The scene that plays one level straight from the command line: camera, the level's
// background, the template holder and the level itself. False (with every error of the
// level file printed) when the level cannot be loaded.
bool RegisterLevelScene(engine::Engine& engine, int level, const std::filesystem::path& levelsDir);

// The level's figures so far, for the result line of a headless run.
void FillLevelSummary(RunSummary& summary);
// Whether the level has its result.
bool LevelFinished();

}  // namespace zindra
