// What the page can ask the running game, for its end-to-end test and for anyone looking
// at a live page from the browser's console: Module.ccall('zindra_page_state', 'string').
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/level_controller.h"
#include "game/progress/pref_keys.h"
#include "game/scenes/scene_ids.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* zindra_page_state() {
  using namespace zindra;
  nlohmann::json state;
  state["scene"] = engine::Engine::Exists() ? engine::Engine::Get().activeSceneName() : "";
  state["level"] = LevelController::GetCurrentLevel();
  state["unlockedLevel"] = LevelController::GetUnlockLevel();
  // Counted and saved each time a level opens: what a reload must find again.
  state["levelsOpened"] = CPlayerPrefs::GetInt(PrefKeys::NumofEnterScene(SceneIds::kGameName));
  state["score"] = ScoreNumber::instance ? ScoreNumber::instance->Number() : 0;
  state["shots"] = MainController::instance ? MainController::instance->numShots : 0;
  // Kept between calls: the page reads the text before the next call replaces it.
  static std::string text;
  text = state.dump();
  return text.c_str();
}
