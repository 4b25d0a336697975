#include "engine/platform/web_platform.h"
#include "game/app/open_platform.h"

namespace zindra {

// The page has one way to run: its canvas. Desktop options (headless, screenshots) do not
// reach it.
std::unique_ptr<engine::Platform> OpenPlatform(engine::Engine& engine, const CommandLine&) {
  auto web = std::make_unique<engine::WebPlatform>(engine);
  if (!web->Init()) return nullptr;
  return web;
}

}  // namespace zindra
