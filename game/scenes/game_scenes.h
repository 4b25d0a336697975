#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace zindra {

struct SceneOptions {
  // Where the level files are; the installed levels when empty.
  std::filesystem::path levelsDir;
  // The server of the remote configuration and the promotion list; empty: offline.
  std::string remoteRoot;
};

// Registers the templates the scenes use (the game's, the dialogs', the scenes' own) and
// the three scenes with the engine: "start" at index 0, "map" at 1, "game" at 2.
void RegisterGameScenes(engine::Engine& engine, const SceneOptions& options = {});

}  // namespace zindra
