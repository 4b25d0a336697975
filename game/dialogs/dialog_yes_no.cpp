/*
 * Both answers share one path: the listener runs first, then the sound plays, and closing comes
 * last, so a listener is called before Close.
 */
#include "game/dialogs/dialog_yes_no.h"

#include "game/audio/sound.h"

namespace zindra {

namespace {
void Answer(YesNoDialog& dialog, const std::function<void()>& listener) {
  if (dialog.IsClosing()) return;
  if (listener) listener();
  if (Sound::instance) Sound::instance->PlayButton();
  dialog.Close();
}
}  // namespace

void YesNoDialog::OnYesClick() { Answer(*this, onYesClick); }

void YesNoDialog::OnNoClick() { Answer(*this, onNoClick); }

}  // namespace zindra
