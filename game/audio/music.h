#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class AudioSource;
}

namespace zindra {

class ClipLibrary;

// The background music: one track at a time, changed after a short fade-out, silent while
// music is switched off ("music_enabled"). Lives on the object that survives scene loads,
// so a track asked for again by the next scene simply carries on.
class Music : public engine::Component {
 public:
  // The number is the index into musicClips.
  enum class Type { None = 0, Home, Main1, Main2, Main3 };
  static constexpr int kTypeCount = static_cast<int>(Type::Main3) + 1;
  // The fade lowers the volume by kFadeStep every kFadeInterval seconds until it is below 0.1.
  static constexpr float kFadeStep = 0.2f;
  static constexpr float kFadeInterval = 0.1f;

  static inline Music* instance = nullptr;

  engine::AudioSource* audioSource = nullptr;
  // Tracks left null are taken from the clip library when first played.
  std::vector<engine::AudioClipPtr> musicClips;
  // Where missing tracks come from; null means ClipLibrary::Shared().
  ClipLibrary* clipLibrary = nullptr;
  Type currentType = Type::None;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  void SetEnabled(bool enabled, bool updateMusic = false);
  void UpdateSetting();
  // Changes to `type` unless it is None or already playing.
  void Play(Type type);
  void Play() { Play(currentType); }
  void Stop();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ChangeTrack(Type type);
  // Null when the track cannot be made.
  engine::AudioClipPtr ClipFor(Type type);
  ClipLibrary& Library() const;
};

}  // namespace zindra
