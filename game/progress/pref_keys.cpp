/*
 * Builds the composite settings keys by joining fixed text with a number or a name. Saved values
 * are found by these exact strings, so a changed prefix or suffix would leave existing data
 * unread.
 */
#include "game/progress/pref_keys.h"

namespace zindra {

namespace {
// The views need to last only for the call, because the parts are copied into `key`; temporaries
// from std::to_string are therefore fine as arguments.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string key;
  key.reserve(a.size() + b.size() + c.size());
  key.append(a).append(b).append(c);
  return key;
}
}  // namespace

std::string PrefKeys::NumStarLevel(int level) { return Join("num_star_level_", std::to_string(level)); }
std::string PrefKeys::NumAttemptLevel(int level) { return Join("num_attempt_level_", std::to_string(level)); }
// Booster 3 gives "booster_3_number".
std::string PrefKeys::BoosterNumber(int boosterId) { return Join("booster_", std::to_string(boosterId), "_number"); }
std::string PrefKeys::GuideDone(std::string_view guideTypeName) { return Join("is_guide_", guideTypeName, "_done"); }
std::string PrefKeys::GameConfig(std::string_view versionApi) { return Join("game_config_", versionApi); }
std::string PrefKeys::Promotes(std::string_view versionApi) { return Join("promotes_", versionApi); }
std::string PrefKeys::ClickedInstall(std::string_view packageName) { return Join(packageName, "_clicked_install"); }
std::string PrefKeys::ActionTime(std::string_view actionName) { return Join(actionName, "_time"); }
std::string PrefKeys::NumofEnterScene(std::string_view sceneName) { return Join("numof_enter_scene_", sceneName); }

}  // namespace zindra
