/*
 * Links dialog types to their builders through template names: Register ties a name to a builder,
 * and UseLevelDialogs gives the controller that same name. A new dialog needs an entry in both.
 */
#include "game/level_dialogs/level_dialog_templates.h"

#include "engine/scene/templates.h"
#include "game/dialogs/dialog_controller.h"

namespace zindra::LevelDialogTemplates {

void Register() {
  engine::Templates::Register(kPause, BuildPause);
  engine::Templates::Register(kVideoBack, BuildVideoBack);
  engine::Templates::Register(kShop, BuildShop);
  engine::Templates::Register(kComplete, BuildComplete);
}

void UseLevelDialogs(DialogController& controller) {
  // The assignment replaces the entry the type had before.
  auto set = [&](DialogType type, const char* name) { controller.baseDialogs[static_cast<size_t>(type)] = {name}; };
  set(DialogType::Pause, kPause);
  set(DialogType::PromoteQuit, kVideoBack);
  set(DialogType::Shop, kShop);
  set(DialogType::Complete, kComplete);
}

}  // namespace zindra::LevelDialogTemplates
