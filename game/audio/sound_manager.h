#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace zindra {

// The configurable boss's own spawn, hit and shot sounds, on a source of its own that the
// sound switch does not touch.
class SoundManager : public engine::Component {
 public:
  static inline SoundManager* instance = nullptr;

  engine::AudioSource* audioFx = nullptr;
  // Lists left empty are filled from the clip library on first use.
  std::vector<engine::AudioClipPtr> Sound;
  std::vector<engine::AudioClipPtr> SoundHit;
  // One per boss look (skins 2, 3 and 4).
  std::vector<engine::AudioClipPtr> SoundShoot;

  // A random spawn clip.
  void OnplayButtonSound();
  // A random hit clip.
  void SoundHits();
  void SoundShootsSKin2() { PlayShot(0); }
  void SoundShootsSKin3() { PlayShot(1); }
  void SoundShootsSKin4() { PlayShot(2); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayShot(size_t index);
  void PlayOnce(const engine::AudioClipPtr& clip);
};

}  // namespace zindra
