#pragma once

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "game/app/command_line.h"

namespace zindra {

// The driver the command line asks for on this system: headless, offscreen or a window on
// the desktop, the page's canvas in the browser. Null, with the reason logged, when it
// cannot start.
std::unique_ptr<engine::Platform> OpenPlatform(engine::Engine& engine, const CommandLine& options);

// Where the settings and downloaded pictures are kept: --data-dir, else the user's data
// folder on the desktop (empty when it cannot be found) and the page's folder mirrored in
// IndexedDB in the browser.
std::filesystem::path DataFolder(const CommandLine& options);
// Where pictures painted in code are kept for later runs: beside the settings on the
// desktop. In the browser they stay in the page's memory: they are big, and painting them
// again is cheaper than filling IndexedDB with them.
std::filesystem::path PaintedFolder(const std::filesystem::path& dataFolder);

}  // namespace zindra
