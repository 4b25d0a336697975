/*
 * Decides whether the player may be asked for a rating, then puts up the game's own rate dialog.
 * Both calls do their work before returning and hand back an operation object that the caller can
 * poll.
 */
#include "game/map/map_review.h"

#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_controller.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/pref_keys.h"

namespace zindra {

std::shared_ptr<ReviewManager::RequestOperation> ReviewManager::RequestReviewFlow() const {
  auto request = std::make_shared<RequestOperation>();
  request->isDone = true;
  // The first check that fails sets the error, so a player who has rated is reported as such even
  // within the quiet time.
  if (CPlayerPrefs::GetBool(PrefKeys::RATE_GAME))
    request->error = ReviewErrorCode::PlayerHasRated;
  else if (!CUtils::IsActionAvailable(kPromptAction, kQuietSeconds))
    request->error = ReviewErrorCode::PromptedRecently;
  else if (!DialogController::instance)
    request->error = ReviewErrorCode::NoRatePrompt;
  return request;
}

std::shared_ptr<ReviewManager::LaunchOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& /*info*/) const {
  auto launch = std::make_shared<LaunchOperation>();
  DialogController* dialogs = DialogController::instance;
  if (!dialogs) return launch;
  Dialog* prompt = dialogs->GetDialog(DialogType::Rate);
  if (!prompt) return launch;
  // Recorded only once a prompt was found, so a launch without one does not use up the quiet time.
  CUtils::SetActionTime(kPromptAction);
  dialogs->ShowDialog(prompt, DialogShow::REPLACE_CURRENT);
  launch->prompt = prompt;
  return launch;
}

}  // namespace zindra
