#pragma once

#include "engine/scene/ref.h"
#include "game/dialogs/dialog_yes_no.h"
#include "game/level_dialogs/pause_dialog_play.h"

namespace engine {
class Toggle;
}

namespace zindra {

// The pause menu of a level, with the music and sound switches. Yes leaves for the map,
// no carries on; the switches take effect when the menu is left, whichever way.
class PauseDialog : public PlayPausingDialog<YesNoDialog> {
 public:
  engine::Ref<engine::Toggle> music;
  engine::Ref<engine::Toggle> sound;

  // Yes: to the map through the fader.
  void MenuClick();
  // No: back to the level.
  void ContinueClick();
  // The level again from its start.
  void ReplayClick();
  // The switches as the toggles show them.
  void SaveSetting();
  void OnToggleChanged();

  void Start() override;

 protected:
  void OnClosing() override;
};

}  // namespace zindra
