/*
 * Changes background tracks through a routine: Play starts ChangeTrack, which fades the source
 * out, stops it, and only then sets currentType and the new clip. The music switch is read from
 * the preferences again after the fade, so switching music off meanwhile keeps the new track from
 * starting. Awake has to run before a track is played, as it creates the source and gives
 * musicClips a slot per type.
 */
#include "game/audio/music.h"

#include "engine/audio/audio_source.h"
#include "game/audio/clip_library.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace zindra {

static_assert(ClipLibrary::kMusicNames.size() == Music::kTypeCount, "one recipe name per track number");

bool Music::IsEnabled() { return CPlayerPrefs::GetBool(PrefKeys::MUSIC_ENABLED, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
  CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, enabled);
  if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
  if (IsEnabled())
    Play(currentType);
  else
    Stop();
}

void Music::Play(Type type) {
  if (type == Type::None || !audioSource) return;
  if (type == currentType && audioSource->isPlaying()) return;
  StartRoutine(ChangeTrack(type));
}

void Music::Stop() {
  if (audioSource) audioSource->Stop();
}

// Sounds keep their own clock: a paused game (time scale 0) still changes tracks.
engine::Routine Music::ChangeTrack(Type type) {
  // From volume 1 the steps go 0.8, 0.6, 0.4, 0.2 and about 0, five waits of 0.1 s or half a
  // second in all. The loop looks at the volume, not at whether something plays.
  while (audioSource->volume() >= 0.1f) {
    audioSource->SetVolume(audioSource->volume() - kFadeStep);
    co_await engine::WaitForSecondsRealtime(kFadeInterval);
  }
  audioSource->Stop();
  if (IsEnabled()) {
    currentType = type;
    audioSource->SetClip(ClipFor(type));
    audioSource->Play();
  }
  // Restored even if nothing was started, so that the next track does not begin at the faded
  // volume.
  audioSource->SetVolume(1);
}

engine::AudioClipPtr Music::ClipFor(Type type) {
  auto index = static_cast<size_t>(type);
  if (index >= musicClips.size()) return nullptr;
  if (!musicClips[index] && index < ClipLibrary::kMusicNames.size())
    musicClips[index] = Library().Track(ClipLibrary::kMusicNames[index]);
  return musicClips[index];
}

ClipLibrary& Music::Library() const { return clipLibrary ? *clipLibrary : ClipLibrary::Shared(); }

void Music::Awake() {
  instance = this;
  if (!audioSource) {
    audioSource = &gameObject().AddComponent<engine::AudioSource>();
    audioSource->SetLoop(true);
  }
  if (musicClips.size() < kTypeCount) musicClips.resize(kTypeCount);
}

void Music::OnDestroy() {
  // If a newer object has taken over `instance` in its Awake, the old one must not clear it.
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
