#include "game/ui/button_replay.h"

#include <optional>

#include "engine/engine.h"
#include "game/ui/dialog_controller.h"

namespace zindra {

void ButtonReplay::OnClick() {
  MyButton::OnClick();
  if (!showConfirmDialog) {
    Reload(useScreenFader);
    return;
  }
  if (!DialogController::instance) return;
  DialogController::instance->ShowYesNoDialog(
      std::nullopt, kConfirmMessage, [fade = useScreenFader] { ButtonReplay::Reload(fade); }, nullptr,
      DialogShow::STACK);
}

void ButtonReplay::Reload(bool /*useScreenFader*/) {
  engine::Engine& engine = engine::Engine::Get();
  engine.LoadScene(engine.activeSceneIndex());
}

}  // namespace zindra
