#include "game/app/game_run.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "engine/core/cores.h"
#include "engine/core/log.h"
#include "engine/net/open_address.h"
#include "engine/render/renderer.h"
#include "engine/storage/art_cache.h"
#include "game/app/demo_scene.h"
#include "game/app/level_summary.h"
#include "game/app/open_platform.h"
#include "game/art/game_art.h"
#include "game/bot/bot_player.h"
#include "game/progress/c_utils.h"
#include "game/progress/level_controller.h"
#include "game/progress/remote_settings.h"
#include "game/scene_flow/scene_paint_job.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_ids.h"
#include "game/services/ad_settings.h"

namespace zindra {

namespace {

// Headless runs without --frames stop here, so a run always ends: the demo after 10 s,
// a level after an hour of play.
constexpr int kDefaultHeadlessFrames = 600;
constexpr int kMaxHeadlessLevelFrames = 60 * 60 * 60;
// The exit status of a headless run whose level could not be loaded (2 is a bad command line).
constexpr int kUnplayableLevelExit = 3;

// When the process began, for --report-first-frame.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

// --report-first-frame: the first frame is on screen (presented to the window). Prints how
// long that took and the CPU the process spent until then, and ends the process at once:
// a shutdown would only add to what a script timing the whole run measures.
[[noreturn]] void ReportFirstFrameAndExit() {
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::fprintf(stderr, "zindra: first frame on screen %.1f ms after main() began, %.3f s of CPU (user+system)\n", ms,
               cpu);
  std::fflush(nullptr);
  std::_Exit(0);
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

engine::Engine::Config EngineConfigFor(const CommandLine& options) {
  engine::Engine::Config config;
  config.seed = options.seed;
  return config;
}

}  // namespace

GameRun::GameRun(CommandLine options) : options_(std::move(options)), engine_(EngineConfigFor(options_)) {}

GameRun::~GameRun() { Close(); }

int GameRun::Open() {
  dataFolder_ = DataFolder(options_);
  settings_ = OpenSettings(dataFolder_);
  engine::SettingsStore::SetCurrent(settings_.get());
  // Pictures painted in code are kept (see PaintedFolder), so later paintings load them;
  // those the build painted are read from where it left them.
  if (!dataFolder_.empty())
    engine::ArtCache::SetCurrent(std::make_shared<engine::ArtCache>(
        PaintedFolder(dataFolder_), options_.paintedDir.value_or(ZINDRA_SHIPPED_ART)));
  // Downloaded pictures (promotions) are kept in the same data folder.
  if (!dataFolder_.empty()) CUtils::SetCacheFolder((dataFolder_ / "pictures").string());
  engine::AudioSystem::Config audioConfig;
  audioConfig.headless = options_.headless;
  audio_ = std::make_unique<engine::AudioSystem>(audioConfig);
  web_ = std::make_unique<engine::WebClient>();
  ads_ = std::make_unique<HouseAdNetwork>(HouseAdSettingsFor(options_), engine_.mainThread());
  AdNetwork::SetCurrent(ads_.get());
  // Nothing a test or a headless run does may open a browser or a mail program.
  engine::SetOpenAddressRecordOnly(options_.headless);

  platform_ = OpenPlatform(engine_, options_);
  if (!platform_) return 1;
  // Fixed-pace runs (headless, screenshots) paint screens in place, so the frame they
  // show has its art rather than the stand-in colours of a picture still on a worker; so
  // does a build without worker threads.
  PaintJob::synchronous = options_.headless || !engine::WorkerThreadsAvailable();
  const bool gameSceneOpened = OpenFirstScene(engine_, options_);
  if (options_.level) summary_.level = *options_.level;
  unplayable_ = UnplayableLevelErrors(options_, gameSceneOpened);
  if (!unplayable_.empty()) summary_.result = "unplayable";

  if (!options_.traceFile.empty()) {
    traceFile_.open(options_.traceFile);
    if (!traceFile_) {
      std::cerr << "zindra: cannot write the trace file " << options_.traceFile << "\n";
      return 1;
    }
    trace_ = std::make_unique<TraceWriter>(traceFile_);
  }

  frames_ = options_.frames;
  untilResult_ = options_.headless && options_.level && !frames_;
  if (options_.headless && !frames_) frames_ = options_.level ? kMaxHeadlessLevelFrames : kDefaultHeadlessFrames;
  opened_ = true;
  return 0;
}

bool GameRun::Frame() {
  if (!opened_ || !unplayable_.empty() || (frames_ && summary_.frames >= *frames_) || !platform_->Iterate())
    return false;
  audio_->Update();
  web_->Poll();
  ++summary_.frames;
  if (options_.reportFirstFrame) ReportFirstFrameAndExit();
  // Once the first screen is up, the board's pictures paint on a worker meanwhile.
  if (summary_.frames == 1 && engine::Renderer::current()) GameArt::PaintAhead();
  if (trace_) trace_->WriteFrame(summary_.frames);
  if (!atResult_ && options_.level && LevelFinished()) {
    // The line reports the level as it ended, not what the board did after its result.
    FillLevelSummary(summary_);
    atResult_ = true;
    if (untilResult_) return false;
  }
  return true;
}

int GameRun::Close() {
  if (exitCode_) return *exitCode_;
  // A run that could not open has nothing to report or save.
  if (!opened_) {
    exitCode_ = 1;
    AdNetwork::SetCurrent(nullptr);
    engine::ArtCache::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    return *exitCode_;
  }
  if (options_.level && !atResult_ && unplayable_.empty()) FillLevelSummary(summary_);
  summary_.simSeconds = summary_.frames * engine::Engine::kHeadlessFrame;

  const bool screenshotOk = options_.screenshot.empty() || engine::SaveScreenshot(options_.screenshot);
  platform_->Quit();
  AdNetwork::SetCurrent(nullptr);
  // Pictures still in the making on workers finish before the program's statics go.
  GameArt::FinishPaintingAhead();
  engine::ArtCache::SetCurrent(nullptr);
  if (!settings_->Save()) engine::Log::Error("the settings could not be saved");
  engine::SettingsStore::SetCurrent(nullptr);
  if (options_.headless) std::cout << ToJsonLine(summary_) << std::endl;
  if (!unplayable_.empty()) {
    std::cerr << "zindra: level " << *options_.level << " cannot be played:\n";
    for (const LevelError& e : unplayable_) std::cerr << "  " << FormatLevelError(e) << "\n";
    exitCode_ = kUnplayableLevelExit;
  } else {
    exitCode_ = screenshotOk ? 0 : 1;
  }
  return *exitCode_;
}

}  // namespace zindra
