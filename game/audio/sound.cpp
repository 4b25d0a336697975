#include "game/audio/sound.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace zindra {

namespace {

const engine::AudioClipPtr* ClipAt(const std::vector<engine::AudioClipPtr>& clips, int index, const char* what) {
  if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[index]) {
    engine::Log::Warning(std::string("No ") + what + " clip " + std::to_string(index));
    return nullptr;
  }
  return &clips[index];
}

}  // namespace

bool Sound::IsEnabled() { return CPlayerPrefs::GetBool(PrefKeys::SOUND_ENABLED, true); }

void Sound::SetEnabled(bool enabled) {
  CPlayerPrefs::SetBool(PrefKeys::SOUND_ENABLED, enabled);
  UpdateSetting();
}

void Sound::UpdateSetting() {
  if (audioSource) audioSource->SetMute(!IsEnabled());
}

void Sound::PlayButton(Button type) {
  if (!audioSource) return;
  if (auto* clip = ClipAt(buttonClips, static_cast<int>(type), "button")) audioSource->PlayOneShot(*clip, 1);
}

void Sound::Play(Others type, float volume) {
  if (!audioSource) return;
  // The volume stays for every later effect on this source, clicks included.
  audioSource->SetVolume(volume);
  if (auto* clip = ClipAt(otherClips, static_cast<int>(type), "effect")) audioSource->PlayOneShot(*clip, 1);
}

void Sound::Play(const engine::AudioClipPtr& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip, 1);
}

void Sound::Play(engine::AudioSource& source) {
  if (IsEnabled()) source.Play();
}

void Sound::Awake() {
  instance = this;
  if (!audioSource) audioSource = &gameObject().AddComponent<engine::AudioSource>();
  if (!loopAudioSource) {
    loopAudioSource = &gameObject().AddComponent<engine::AudioSource>();
    loopAudioSource->SetLoop(true);
  }
}

void Sound::Start() { UpdateSetting(); }

void Sound::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
