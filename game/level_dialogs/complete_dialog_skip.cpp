/*
 * Trades rubies for progress. The debit comes first and decides the outcome, so a refused payment
 * returns before the unlocked level, the sound or the scene is touched.
 */
#include "game/level_dialogs/complete_dialog_skip.h"

#include "game/audio/sound.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/scene_flow/scene_loading.h"

namespace zindra::SkipOffer {

bool Buy(int level) {
  if (!CurrencyController::DebitBalance(kPrice)) return false;
  if (level == LevelController::GetUnlockLevel()) {
    LevelController::SetUnlockLevel(level + 1);
    if (Sound::instance) Sound::instance->Play(Sound::Others::Win, 0.5f);
  }
  SceneLoading::LoadScene(1, true);
  return true;
}

}  // namespace zindra::SkipOffer
