/*
 * Reloads the current scene on a click, directly or from a dialog's confirm callback.
 */
#include "game/ui/button_replay.h"

#include <optional>

#include "game/dialogs/dialog_controller.h"
#include "game/scene_flow/scene_loading.h"

namespace zindra {

void ButtonReplay::OnClick() {
  MyButton::OnClick();
  if (!showConfirmDialog) {
    SceneLoading::ReloadScene(useScreenFader);
    return;
  }
  if (!DialogController::instance) return;
  // The fader flag is captured by value, so the callback doesn't need this button later.
  DialogController::instance->ShowYesNoDialog(
      std::nullopt, kConfirmMessage, [fade = useScreenFader] { SceneLoading::ReloadScene(fade); }, nullptr,
      DialogShow::STACK);
}

}  // namespace zindra
