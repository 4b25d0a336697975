/*
 * Plays the boss sounds from three clip lists, each filled from the shared library when a play
 * call finds it empty. Awake creates the source and only has the clips prefetched; the lists stay
 * empty until then, but the library already keeps the clips, so filling them is a lookup. Sounds
 * go out through PlayOnce, which drops a null clip or a missing source.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "game/audio/clip_library.h"

namespace zindra {

namespace {

void FillFromLibrary(std::vector<engine::AudioClipPtr>& clips, std::span<const std::string_view> names) {
  if (clips.empty()) clips = ClipLibrary::Shared().Effects(names);
}

// The pointer leads into the list, so it holds only until the list changes. Null means an empty
// list; the clip it points to may itself be null. The index relies on Range leaving out its upper
// bound: three clips give 0 to 2.
const engine::AudioClipPtr* RandomClip(const std::vector<engine::AudioClipPtr>& clips) {
  if (clips.empty()) return nullptr;
  return &clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace

void SoundManager::OnplayButtonSound() {
  FillFromLibrary(Sound, ClipLibrary::kBossSpawnNames);
  if (auto* clip = RandomClip(Sound)) PlayOnce(*clip);
}

void SoundManager::SoundHits() {
  FillFromLibrary(SoundHit, ClipLibrary::kBossHitNames);
  if (auto* clip = RandomClip(SoundHit)) PlayOnce(*clip);
}

void SoundManager::PlayShot(size_t index) {
  FillFromLibrary(SoundShoot, ClipLibrary::kBossShootNames);
  // A list set with fewer clips than there are looks stays as it is, and the shots beyond its end
  // are silent.
  if (index < SoundShoot.size()) PlayOnce(SoundShoot[index]);
}

void SoundManager::PlayOnce(const engine::AudioClipPtr& clip) {
  if (audioFx && clip) audioFx->PlayOneShot(clip, 1);
}

void SoundManager::Awake() {
  instance = this;
  if (!audioFx) audioFx = &gameObject().AddComponent<engine::AudioSource>();
  for (auto [clips, names] : {std::pair{&Sound, std::span<const std::string_view>(ClipLibrary::kBossSpawnNames)},
                              std::pair{&SoundHit, std::span<const std::string_view>(ClipLibrary::kBossHitNames)},
                              std::pair{&SoundShoot, std::span<const std::string_view>(ClipLibrary::kBossShootNames)}})
    if (clips->empty()) ClipLibrary::Shared().PrefetchEffects(names);
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
