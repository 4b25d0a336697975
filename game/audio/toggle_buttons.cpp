/*
 * Runs the on/off buttons for music and sound. The base class subscribes to the click, flips isOn
 * and swaps the picture; the derived buttons take isOn from the stored setting at Start and, after
 * a click, pass the flipped state to the running Music or Sound, or write the preference
 * themselves when there is none.
 */
#include "game/audio/toggle_buttons.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace zindra {

namespace {
void PlayButtonSound() {
  if (Sound::instance) Sound::instance->PlayButton();
}
}  // namespace

void TButton::UpdateButtons() {
  if (!image) image = GetComponent<engine::UiImage>();
  if (image) image->sprite = isOn ? on : off;
}

void TButton::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (button) clickToken_ = button->onClick.Subscribe([this] { OnButtonClick(); });
}

void TButton::OnDestroy() {
  // A token of 0 means Start never subscribed, so there is nothing to remove.
  if (button && clickToken_) button->onClick.Unsubscribe(clickToken_);
  clickToken_ = 0;
}

void TButton::OnButtonClick() {
  PlayButtonSound();
  isOn = !isOn;
  UpdateButtons();
}

void ButtonMusicToggle::Start() {
  TButton::Start();
  // The base Start leaves the picture alone, so the stored state is loaded and shown here.
  isOn = Music::IsEnabled();
  UpdateButtons();
}

void ButtonMusicToggle::OnButtonClick() {
  TButton::OnButtonClick();
  if (Music::instance)
    Music::instance->SetEnabled(isOn, true);
  else
    CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, isOn);
  PlayButtonSound();
}

void ButtonSoundToggle::Start() {
  TButton::Start();
  isOn = Sound::IsEnabled();
  UpdateButtons();
}

void ButtonSoundToggle::OnButtonClick() {
  TButton::OnButtonClick();
  if (Sound::instance)
    Sound::instance->SetEnabled(isOn);
  else
    CPlayerPrefs::SetBool(PrefKeys::SOUND_ENABLED, isOn);
  // The base click was played under the old setting, this one under the new, so switching sound on
  // is confirmed by a click that is not muted.
  PlayButtonSound();
}

}  // namespace zindra
