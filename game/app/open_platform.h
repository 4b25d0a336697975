#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "game/app/command_line.h"

namespace zindra {

// The driver the command line asks for on this system: headless, offscreen or a window on
// the desktop, the page's canvas in the browser. Null, with the reason logged, when it
// cannot start.
std::unique_ptr<engine::Platform> OpenPlatform(engine::Engine& engine, const CommandLine& options);

}  // namespace zindra
