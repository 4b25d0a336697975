/*
 * Yes reaches Quit through the callback set in Start, whose ref makes it do nothing once the
 * dialog is gone.
 */
#include "game/dialogs/dialog_quit_game.h"

#include "engine/engine.h"
#include "engine/scene/ref.h"

namespace zindra {

void QuitGameDialog::Start() {
  YesNoDialog::Start();
  engine::Ref<QuitGameDialog> self = this;
  onYesClick = [self] {
    if (self) self->Quit();
  };
}

void QuitGameDialog::Quit() { engine::Engine::Get().Quit(); }

}  // namespace zindra
