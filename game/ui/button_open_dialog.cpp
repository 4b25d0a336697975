/*
 * Turns a button click into a ShowDialog request, after the base click's sound.
 */
#include "game/ui/button_open_dialog.h"

#include "game/dialogs/dialog_controller.h"

namespace zindra {

void ButtonOpenDialog::OnClick() {
  MyButton::OnClick();
  if (DialogController::instance) DialogController::instance->ShowDialog(dialogType, dialogShow);
}

}  // namespace zindra
