#include "game/app/app.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/net/open_address.h"
#include "engine/net/web_client.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/renderer.h"
#include "engine/storage/art_cache.h"
#include "engine/storage/settings_store.h"
#include "game/app/command_line.h"
#include "game/app/demo_scene.h"
#include "game/app/level_summary.h"
#include "game/app/run_summary.h"
#include "game/art/game_art.h"
#include "game/art/game_templates.h"
#include "game/bot/bot_player.h"
#include "game/core/level_loader.h"
#include "game/core/level_validator.h"
#include "game/core/trace_writer.h"
#include "game/progress/c_utils.h"
#include "game/progress/level_controller.h"
#include "game/progress/remote_settings.h"
#include "game/scene_flow/scene_paint_job.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_ids.h"
#include "game/services/ad_settings.h"
#include "game/services/house_ad_network.h"

namespace zindra {

namespace {

// Headless runs without --frames stop here, so a run always ends: the demo after 10 s,
// a level after an hour of play.
constexpr int kDefaultHeadlessFrames = 600;
constexpr int kMaxHeadlessLevelFrames = 60 * 60 * 60;
// The exit status of a headless run whose level could not be loaded (2 is a bad command line).
constexpr int kUnplayableLevelExit = 3;

// When main() began, for --report-first-frame.
std::chrono::steady_clock::time_point mainStart;

// --report-first-frame: the first frame is on screen (presented to the window). Prints how
// long that took and the CPU the process spent until then, and ends the process at once:
// a shutdown would only add to what a script timing the whole run measures.
[[noreturn]] void ReportFirstFrameAndExit() {
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStart).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::fprintf(stderr, "zindra: first frame on screen %.1f ms after main() began, %.3f s of CPU (user+system)\n", ms,
               cpu);
  std::fflush(nullptr);
  std::_Exit(0);
}

int CheckLevels(const CommandLine& options) {
  // Level files name templates; the check knows them only once they are registered.
  RegisterGameTemplates();
  int errors = CheckLevelFolder(options.checkLevelsDir, std::cout);
  if (errors == 0) std::cout << "all level files in " << options.checkLevelsDir << " are valid\n";
  return errors == 0 ? 0 : 1;
}

// --data-dir, else the user's data folder; empty when neither can be found.
std::filesystem::path DataFolder(const CommandLine& options) {
  return options.dataDir.empty() ? engine::DefaultDataFolder("zindra") : std::filesystem::path(options.dataDir);
}

// The settings file in the data folder; memory only without one (the game still runs, it
// just forgets).
std::unique_ptr<engine::SettingsStore> OpenSettings(const std::filesystem::path& folder) {
  if (folder.empty()) {
    engine::Log::Warning("no data folder (neither XDG_DATA_HOME nor HOME is set): progress is not saved");
    return std::make_unique<engine::SettingsStore>();
  }
  return std::make_unique<engine::SettingsStore>(folder / engine::SettingsStore::kFileName);
}

std::unique_ptr<engine::Platform> OpenPlatform(engine::Engine& engine, const CommandLine& options) {
  // A headless run without a screenshot only wants the game: nothing is drawn.
  if (options.headless && options.screenshot.empty())
    return std::make_unique<engine::HeadlessPlatform>(engine, /*draw=*/false);
  auto desktop = std::make_unique<engine::DesktopPlatform>(engine);
  engine::DesktopOptions desktopOptions;
  desktopOptions.offscreen = options.headless;
  desktopOptions.keepLastFrame = !options.screenshot.empty();
  if (!desktop->Init(desktopOptions)) return nullptr;
  return desktop;
}

// The start scene, unless --scene or --level names another; --level N opens the game
// scene at level N (as the level's button on the map would). True when it is the game scene.
bool OpenFirstScene(engine::Engine& engine, const CommandLine& options) {
  if (options.scene == "demo") {
    RegisterDemoScene(engine);
    engine.LoadSceneImmediately(0);
    return false;
  }
  SceneOptions sceneOptions;
  sceneOptions.levelsDir = options.levelsDir;
  // A headless run goes online only when its command line says so.
  sceneOptions.remoteRoot = options.remoteRoot.value_or(options.headless ? "" : RemoteSettings::kRootUrl);
  RegisterGameScenes(engine, sceneOptions);
  int scene = SceneIds::kStart;
  if (options.level) {
    LevelController::SetCurrentLevel(*options.level);
    scene = SceneIds::kGame;
  }
  if (options.scene == "map") scene = SceneIds::kMap;
  if (options.scene == "game") scene = SceneIds::kGame;
  if (options.scene == "start") scene = SceneIds::kStart;
  engine.LoadSceneImmediately(scene);
  if (options.bot && scene == SceneIds::kGame) AddBotPlayer(engine.scene(), options.seed, options.botVideos);
  return scene == SceneIds::kGame;
}

// Why the level a headless run opened cannot be played, if it cannot: the game scene then
// only shows a message and goes back to the map, so the run would never see a result. The
// check is the scene's own load, with the templates the scene has registered.
std::vector<LevelError> UnplayableLevelErrors(const CommandLine& options, bool gameSceneOpened) {
  if (!options.headless || !options.level || !gameSceneOpened) return {};
  return LoadLevel(*options.level, options.levelsDir).errors;
}

HouseAdSettings HouseAdSettingsFor(const CommandLine& options) {
  HouseAdSettings settings;
  settings.fillRate = options.adFillRate.value_or(AdSettings::kHouseFillRate);
  settings.latencySeconds = options.adLatency.value_or(AdSettings::kHouseLatencySeconds);
  return settings;
}

int Run(const CommandLine& options) {
  engine::Engine::Config config;
  config.seed = options.seed;
  engine::Engine engine(config);

  const std::filesystem::path dataFolder = DataFolder(options);
  auto settings = OpenSettings(dataFolder);
  engine::SettingsStore::SetCurrent(settings.get());
  // Pictures painted in code are kept beside the settings, so later runs load them; those
  // the build painted are read from where it left them.
  if (!dataFolder.empty())
    engine::ArtCache::SetCurrent(
        std::make_shared<engine::ArtCache>(dataFolder / "painted", options.paintedDir.value_or(ZINDRA_SHIPPED_ART)));
  // Downloaded pictures (promotions) are kept in the same data folder.
  if (!dataFolder.empty()) CUtils::SetCacheFolder((dataFolder / "pictures").string());
  engine::AudioSystem::Config audioConfig;
  audioConfig.headless = options.headless;
  engine::AudioSystem audio(audioConfig);
  engine::WebClient web;
  HouseAdNetwork ads(HouseAdSettingsFor(options), engine.mainThread());
  AdNetwork::SetCurrent(&ads);
  // Nothing a test or a headless run does may open a browser or a mail program.
  engine::SetOpenAddressRecordOnly(options.headless);

  std::unique_ptr<engine::Platform> platform = OpenPlatform(engine, options);
  if (!platform) return 1;
  // Fixed-pace runs (headless, screenshots) paint screens in place, so the frame they
  // show has its art rather than the stand-in colours of a picture still on a worker.
  PaintJob::synchronous = options.headless;
  RunSummary summary;
  const bool gameSceneOpened = OpenFirstScene(engine, options);
  if (options.level) summary.level = *options.level;
  const std::vector<LevelError> unplayable = UnplayableLevelErrors(options, gameSceneOpened);
  if (!unplayable.empty()) summary.result = "unplayable";

  std::ofstream traceFile;
  std::unique_ptr<TraceWriter> trace;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile);
    if (!traceFile) {
      std::cerr << "zindra: cannot write the trace file " << options.traceFile << "\n";
      return 1;
    }
    trace = std::make_unique<TraceWriter>(traceFile);
  }

  std::optional<int> frames = options.frames;
  // A headless level without --frames plays until its result.
  const bool untilResult = options.headless && options.level && !frames;
  if (options.headless && !frames) frames = options.level ? kMaxHeadlessLevelFrames : kDefaultHeadlessFrames;
  bool atResult = false;
  while (unplayable.empty() && (!frames || summary.frames < *frames) && platform->Iterate()) {
    audio.Update();
    web.Poll();
    ++summary.frames;
    if (options.reportFirstFrame) ReportFirstFrameAndExit();
    // Once the first screen is up, the board's pictures paint on a worker meanwhile.
    if (summary.frames == 1 && engine::Renderer::current()) GameArt::PaintAhead();
    if (trace) trace->WriteFrame(summary.frames);
    if (!atResult && options.level && LevelFinished()) {
      // The line reports the level as it ended, not what the board did after its result.
      FillLevelSummary(summary);
      atResult = true;
      if (untilResult) break;
    }
  }
  if (options.level && !atResult && unplayable.empty()) FillLevelSummary(summary);
  summary.simSeconds = summary.frames * engine::Engine::kHeadlessFrame;

  bool screenshotOk = options.screenshot.empty() || engine::SaveScreenshot(options.screenshot);
  platform->Quit();
  AdNetwork::SetCurrent(nullptr);
  // Pictures still in the making on workers finish before the program's statics go.
  GameArt::FinishPaintingAhead();
  engine::ArtCache::SetCurrent(nullptr);
  if (!settings->Save()) engine::Log::Error("the settings could not be saved");
  engine::SettingsStore::SetCurrent(nullptr);
  if (options.headless) std::cout << ToJsonLine(summary) << std::endl;
  if (!unplayable.empty()) {
    std::cerr << "zindra: level " << *options.level << " cannot be played:\n";
    for (const LevelError& e : unplayable) std::cerr << "  " << FormatLevelError(e) << "\n";
    return kUnplayableLevelExit;
  }
  return screenshotOk ? 0 : 1;
}

}  // namespace

int RunApp(int argc, char** argv) {
  mainStart = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.errors.empty()) {
    for (auto& e : parsed.errors) std::cerr << "zindra: " << e << "\n";
    std::cerr << Usage();
    return 2;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::cout << Usage();
    return 0;
  }
  if (!options.checkLevelsDir.empty()) return CheckLevels(options);
  return Run(options);
}

}  // namespace zindra
