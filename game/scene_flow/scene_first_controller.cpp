#include "game/scene_flow/scene_first_controller.h"

#include "game/dialogs/dialog_controller.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/promote_controller.h"

namespace zindra {

// The frame pace is the platform's (vsync on the desktop, 1/60 s headless).
void FirstSceneController::Awake() {
  instance = this;
  CPlayerPrefs::useRijndael(true);
  CUtils::SetAndroidVersion("1.0.0");
  CUtils::SetIOSVersion("1.0");
  CUtils::SetWindowsPhoneVersion("1.0.0.0");
}

// The dialog controller owns the back key and tells when it went down with no dialog
// open, whichever of the two runs first in the frame.
void FirstSceneController::Start() {
  dialogs_ = DialogController::instance;
  if (dialogs_) backToken_ = dialogs_->onBackWithoutDialog.Subscribe([this] { OnBackKey(); });
}

void FirstSceneController::OnDestroy() {
  if (dialogs_) dialogs_->onBackWithoutDialog.Unsubscribe(backToken_);
  if (instance == this) instance = nullptr;
}

// A promoted app whose picture is cached turns the question into its offer.
void FirstSceneController::OnBackKey() {
  if (!DialogController::instance) return;
  const bool promoted =
      PromoteController::instance && PromoteController::instance->GetPromote(Promote::PromoteType::QuitDialog);
  DialogController::instance->ShowDialog(promoted ? DialogType::PromoteQuit : DialogType::QuitGame,
                                         DialogShow::REPLACE_CURRENT);
}

}  // namespace zindra
