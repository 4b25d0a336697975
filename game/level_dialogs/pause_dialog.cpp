/*
 * Runs the pause menu: Start hooks yes and no to the handlers and schedules the pause, and the
 * handlers let play run again before they leave or reload the level. The switches are written to
 * the audio settings on the way out, through SaveSetting.
 */
#include "game/level_dialogs/pause_dialog.h"

#include "engine/ui/toggle.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"
#include "game/scene_flow/scene_loading.h"

namespace zindra {

void PauseDialog::Start() {
  PlayPausingDialog::Start();
  engine::Ref<PauseDialog> self = this;
  onYesClick = [self] {
    if (self) self->MenuClick();
  };
  onNoClick = [self] {
    if (self) self->ContinueClick();
  };
  // Set without notifying, so showing the stored state does not count as the player flipping a
  // switch.
  if (music) music->SetIsOnWithoutNotify(Music::IsEnabled());
  if (sound) sound->SetIsOnWithoutNotify(Sound::IsEnabled());
  PausePlaySoon();
}

void PauseDialog::MenuClick() {
  CloseDialog();
  SaveSetting();
  SceneLoading::LoadScene(1, true);
}

void PauseDialog::ContinueClick() {
  CloseDialog();
  SaveSetting();
}

void PauseDialog::ReplayClick() {
  if (IsClosing()) return;
  CloseDialog();
  SceneLoading::ReloadScene(true);
  if (Sound::instance) Sound::instance->PlayButton();
  Close();
}

// Without a live audio object the choice goes straight to the preferences, so it is not lost.
// Running it twice for one exit, from a handler and again from OnClosing, writes the same values.
void PauseDialog::SaveSetting() {
  if (music) {
    if (Music::instance)
      Music::instance->SetEnabled(music->isOn(), true);
    else
      CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, music->isOn());
  }
  if (sound) {
    if (Sound::instance)
      Sound::instance->SetEnabled(sound->isOn());
    else
      CPlayerPrefs::SetBool(PrefKeys::SOUND_ENABLED, sound->isOn());
  }
}

void PauseDialog::OnToggleChanged() {
  if (Sound::instance) Sound::instance->PlayButton();
}

// Replay and the back key leave too: the switches the player set are kept either way.
void PauseDialog::OnClosing() {
  SaveSetting();
  PlayPausingDialog::OnClosing();
}

}  // namespace zindra
