// What drawing a frame of the game costs in the middle of a level the bot plays: the quads
// and draw calls sent to the device (the counting null one) for several levels, and whole
// frames on a real GL context drawn offscreen (Mesa's software rasterizer here), where the
// time counted is the whole process's, the rasterizer's threads included.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/storage/settings_store.h"
#include "game/bot/bot_player.h"
#include "game/level/main_controller.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/level_controller.h"
#include "game/progress/pref_keys.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_ids.h"

namespace {

using namespace zindra;

constexpr int kWarmUpFrames = 60 * 10;

// Opens level `level` with the bot playing it and runs the warm-up; the platform draws.
class LevelUnderWay {
 public:
  LevelUnderWay(engine::Engine& engine, int level) : engine_(engine) {
    engine::SettingsStore::SetCurrent(&settings_);
    CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
    RegisterGameScenes(engine_, {});
    LevelController::SetCurrentLevel(level);
  }
  ~LevelUnderWay() {
    engine::SettingsStore::SetCurrent(nullptr);
  }
  LevelUnderWay(const LevelUnderWay&) = delete;
  LevelUnderWay& operator=(const LevelUnderWay&) = delete;

  // False, with the reason given to `state`, when the level is not being played after it.
  bool Start(engine::Platform& platform, benchmark::State& state) {
    engine_.LoadSceneImmediately(SceneIds::kGame);
    AddBotPlayer(engine_.scene(), 1);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) platform.Iterate();
    const MainController* level = MainController::instance;
    if (level && level->status == MainController::Status::Playing) return true;
    state.SkipWithError("the level is not being played after the warm-up");
    return false;
  }

 private:
  engine::Engine& engine_;
  engine::SettingsStore settings_;  // in memory: nothing is written
};

void Report(benchmark::State& state, const engine::RenderStats& stats, int64_t bakesBefore) {
  state.counters["quads"] = stats.quads;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["layer_bakes"] = static_cast<double>(stats.layerBakes - bakesBefore);
}

void BM_GameFrameDrawnQuads(benchmark::State& state) {
  engine::Engine engine;
  LevelUnderWay level(engine, static_cast<int>(state.range(0)));
  engine::HeadlessPlatform platform(engine, /*draw=*/true);
  if (!level.Start(platform, state)) return;
  const int64_t bakes = platform.renderer()->stats().layerBakes;
  for (auto _ : state) platform.Iterate();
  Report(state, platform.renderer()->stats(), bakes);
}
BENCHMARK(BM_GameFrameDrawnQuads)->Arg(1)->Arg(3)->Arg(5)->Arg(8)->Arg(10)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_GameFrameOnGlOffscreen(benchmark::State& state) {
  engine::Engine engine;
  LevelUnderWay level(engine, static_cast<int>(state.range(0)));
  engine::DesktopPlatform platform(engine);
  engine::DesktopOptions options;
  options.offscreen = true;
  if (!platform.Init(options)) {
    state.SkipWithError("no GL context could be made here (no Mesa/EGL or X server)");
    return;
  }
  if (!level.Start(platform, state)) return;
  const int64_t bakes = platform.renderer()->stats().layerBakes;
  for (auto _ : state) platform.Iterate();
  Report(state, platform.renderer()->stats(), bakes);
  platform.Quit();
}
BENCHMARK(BM_GameFrameOnGlOffscreen)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
