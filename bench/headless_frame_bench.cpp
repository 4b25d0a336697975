// One frame of a headless run in the middle of a level played by the bot, as
// `zindra --headless --level N --bot` steps it: no renderer, so only the frame loop (the
// chains, physics, the bot's search, the interface's layout and hit tests, timed work).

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

constexpr int kWarmUpFrames = 60 * 20;

void BM_HeadlessFrameMidLevel(benchmark::State& state) {
  engine::Engine engine;
  engine::SettingsStore settings;  // in memory: nothing is written
  engine::SettingsStore::SetCurrent(&settings);
  CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
  engine::HeadlessPlatform platform(engine, /*draw=*/false);
  RegisterGameScenes(engine, {});
  LevelController::SetCurrentLevel(static_cast<int>(state.range(0)));
  engine.LoadSceneImmediately(SceneIds::kGame);
  AddBotPlayer(engine.scene(), 1);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) platform.Iterate();
  const MainController* level = MainController::instance;
  if (!level || level->status != MainController::Status::Playing) {
    state.SkipWithError("the level is not being played after the warm-up");
  } else {
    for (auto _ : state) platform.Iterate();
    state.counters["balls"] = level->GetTotalBalls();
  }
  engine::SettingsStore::SetCurrent(nullptr);
}
// A level's worth of frames at most, so the level is still running when they end.
BENCHMARK(BM_HeadlessFrameMidLevel)->Arg(1)->Arg(4)->Arg(9)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
