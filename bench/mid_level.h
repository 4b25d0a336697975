#pragma once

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

namespace zindra {

// A level the bot has played for 20 s, its settings in memory only (nothing is written),
// whose next frames a benchmark measures.
class MidLevelRun {
 public:
  static constexpr int kWarmUpFrames = 60 * 20;

  MidLevelRun(int levelNumber, bool draw) : platform(engine, draw) {
    engine::SettingsStore::SetCurrent(&settings);
    CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
    RegisterGameScenes(engine, {});
    LevelController::SetCurrentLevel(levelNumber);
    engine.LoadSceneImmediately(SceneIds::kGame);
    AddBotPlayer(engine.scene(), 1);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) platform.Iterate();
  }
  ~MidLevelRun() { engine::SettingsStore::SetCurrent(nullptr); }
  MidLevelRun(const MidLevelRun&) = delete;
  MidLevelRun& operator=(const MidLevelRun&) = delete;

  // The level, or null when it is no longer being played after the warm-up.
  const MainController* Playing() const {
    const MainController* level = MainController::instance;
    return level && level->status == MainController::Status::Playing ? level : nullptr;
  }

  engine::Engine engine;
  engine::SettingsStore settings;
  engine::HeadlessPlatform platform;
};

}  // namespace zindra
