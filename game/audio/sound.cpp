#include "game/audio/sound.h"

#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/audio/clip_library.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace zindra {

namespace {

static_assert(ClipLibrary::kEffectNames.size() == Sound::kOthersCount, "one recipe per effect number");

// The clip at `index`; a slot left empty is filled from the clip library the first time it
// plays, so starting a scene renders nothing.
engine::AudioClipPtr ClipAt(std::vector<engine::AudioClipPtr>& clips, int index,
                            std::span<const std::string_view> libraryNames, const char* what) {
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    engine::Log::Warning(std::string("No ") + what + " sound " + std::to_string(index));
    return nullptr;
  }
  auto& clip = clips[static_cast<size_t>(index)];
  if (!clip && index < static_cast<int>(libraryNames.size()))
    clip = ClipLibrary::Shared().Effect(libraryNames[static_cast<size_t>(index)]);
  return clip;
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
  if (auto clip = ClipAt(buttonClips, static_cast<int>(type), ClipLibrary::kButtonNames, "button"))
    audioSource->PlayOneShot(clip, 1);
}

void Sound::Play(Others type, float volume) {
  if (!audioSource) return;
  // The volume stays for every later effect on this source, clicks included.
  audioSource->SetVolume(volume);
  if (auto clip = ClipAt(otherClips, static_cast<int>(type), ClipLibrary::kEffectNames, "effect"))
    audioSource->PlayOneShot(clip, 1);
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
  // Slots left empty come from the library when first played. A device makes the click and
  // what a level plays from its first shots ahead; the rest when they are first heard.
  std::vector<std::string_view> prefetch;
  if (buttonClips.empty()) {
    buttonClips.resize(ClipLibrary::kButtonNames.size());
    prefetch.insert(prefetch.end(), ClipLibrary::kButtonNames.begin(), ClipLibrary::kButtonNames.end());
  }
  if (otherClips.empty()) {
    otherClips.resize(kOthersCount);
    for (Others first : {Others::Shoot, Others::Hit, Others::Match, Others::Explosion})
      prefetch.push_back(ClipLibrary::kEffectNames[static_cast<size_t>(first)]);
  }
  ClipLibrary::Shared().PrefetchEffects(prefetch);
}

void Sound::Start() { UpdateSetting(); }

void Sound::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
