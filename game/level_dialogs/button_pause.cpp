/*
 * Asks the dialog controller for the pause dialog on a click, and does nothing more without a
 * controller.
 */
#include "game/level_dialogs/button_pause.h"

#include "game/dialogs/dialog_controller.h"

namespace zindra {

void ButtonPause::OnClick() {
  MyButton::OnClick();
  if (DialogController::instance)
    DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

}  // namespace zindra
