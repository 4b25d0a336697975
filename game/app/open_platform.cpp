/*
 * Chooses the desktop driver and the folders a run keeps its files in. A headless run that wants a
 * screenshot still takes the desktop driver, drawing offscreen, since the other one draws nothing.
 */
#include "game/app/open_platform.h"

#include "engine/platform/desktop_platform.h"
#include "engine/platform/headless_platform.h"
#include "engine/storage/settings_store.h"

namespace zindra {

std::unique_ptr<engine::Platform> OpenPlatform(engine::Engine& engine, const CommandLine& options) {
  // A headless run without a screenshot only wants the game: nothing is drawn.
  if (options.headless && options.screenshot.empty())
    return std::make_unique<engine::HeadlessPlatform>(engine, /*draw=*/false);
  auto desktop = std::make_unique<engine::DesktopPlatform>(engine);
  engine::DesktopOptions desktopOptions;
  desktopOptions.offscreen = options.headless;
  // GameRun::Close saves the screenshot after the last frame has been shown, so that frame has to
  // be kept.
  desktopOptions.keepLastFrame = !options.screenshot.empty();
  if (!desktop->Init(desktopOptions)) return nullptr;
  return desktop;
}

std::filesystem::path DataFolder(const CommandLine& options) {
  return options.dataDir.empty() ? engine::DefaultDataFolder("zindra") : std::filesystem::path(options.dataDir);
}

std::filesystem::path PaintedFolder(const std::filesystem::path& dataFolder) { return dataFolder / "painted"; }

}  // namespace zindra
