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

// web/kept_files.js mounts this folder and fills it from IndexedDB before main() starts.
std::filesystem::path DataFolder(const CommandLine&) { return "/zindra"; }

// The page's /tmp is memory only and outside the folder mirrored in IndexedDB.
std::filesystem::path PaintedFolder(const std::filesystem::path&) { return "/tmp/painted"; }

}  // namespace zindra
