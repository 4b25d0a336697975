/*
 * Reads and writes level progress straight through CPlayerPrefs, keeping no copy in memory.
 */
#include "game/progress/level_controller.h"

#include <algorithm>

#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace zindra {

// With nothing stored yet, play begins at level 1.
int LevelController::GetCurrentLevel() { return CPlayerPrefs::GetInt(PrefKeys::CURRENT_LEVEL, 1); }
void LevelController::SetCurrentLevel(int level) { CPlayerPrefs::SetInt(PrefKeys::CURRENT_LEVEL, level); }
int LevelController::GetUnlockLevel() { return CPlayerPrefs::GetInt(PrefKeys::UNLOCKED_LEVEL, 1); }
void LevelController::SetUnlockLevel(int level) { CPlayerPrefs::SetInt(PrefKeys::UNLOCKED_LEVEL, level); }

int LevelController::GetNumStar(int level, int defaultStar) {
  return CPlayerPrefs::GetInt(PrefKeys::NumStarLevel(level), defaultStar);
}

void LevelController::SetNumStar(int level, int value) {
  // Reading with default 0 lets a first result compare against no stars; with 3 stored, a new 2
  // writes 3 again.
  CPlayerPrefs::SetInt(PrefKeys::NumStarLevel(level), std::max(value, GetNumStar(level, 0)));
}

}  // namespace zindra
