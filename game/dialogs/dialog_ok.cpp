/*
 * Answers the button in a fixed order, so the listener runs before Close is called.
 */
#include "game/dialogs/dialog_ok.h"

#include "game/audio/sound.h"

namespace zindra {

void OkDialog::OnOkClick() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  if (onOkClick) onOkClick();
  Close();
}

}  // namespace zindra
