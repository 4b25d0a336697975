// One whole frame of the game scene in the middle of a two-path level, as a player sees
// it: both chains, the bot's taps, the interface with its hit tests, the compliments and
// effects, and the drawing up to the device (the counting null one, so only the CPU side
// of the drawing is measured).

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/platform/headless_platform.h"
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

// The first level with two paths.
constexpr int kLevel = 6;
constexpr int kWarmUpFrames = 60 * 20;

void BM_GameSceneFrameMidLevel(benchmark::State& state) {
  engine::Engine engine;
  engine::SettingsStore settings;  // in memory: nothing is written
  engine::SettingsStore::SetCurrent(&settings);
  CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
  engine::HeadlessPlatform platform(engine, /*draw=*/true);
  RegisterGameScenes(engine, {});
  LevelController::SetCurrentLevel(kLevel);
  engine.LoadSceneImmediately(SceneIds::kGame);
  AddBotPlayer(engine.scene(), 1);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) platform.Iterate();
  const MainController* level = MainController::instance;
  if (!level || level->status != MainController::Status::Playing) {
    state.SkipWithError("the level is not being played after the warm-up");
  } else {
    for (auto _ : state) platform.Iterate();
    state.counters["balls"] = level->GetTotalBalls();
    state.counters["draw_calls"] = platform.renderer()->stats().drawCalls;
    state.counters["quads"] = platform.renderer()->stats().quads;
  }
  engine::SettingsStore::SetCurrent(nullptr);
}
// A level's worth of frames at most, so the level is still running when they end.
BENCHMARK(BM_GameSceneFrameMidLevel)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
