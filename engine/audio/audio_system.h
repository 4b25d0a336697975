#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// The process's sound output: a backend, the master volume and the pool of one-shot
// voices. Whoever runs the platform creates one and calls Update once a frame; game
// code reaches it through Current() (AudioSource does that for it).
class AudioSystem {
 public:
  // Opens a device backend; null means there is no device.
  using DeviceOpener = std::function<std::unique_ptr<AudioBackend>()>;
  static constexpr int kDefaultOneShots = 12;

  struct Config {
    // Headless runs use the null backend and never try a device.
    bool headless = false;
    // The default opens OpenAL's default device.
    DeviceOpener openDevice;
    // One-shots beyond this stop the oldest one still playing.
    int maxOneShots = kDefaultOneShots;
  };

  // A device when there is one, otherwise the null backend (saying so in one log line).
  explicit AudioSystem(Config config);
  // A given backend: tests, loopback rendering.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, int maxOneShots = kDefaultOneShots);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The live audio system, or null when nobody created one (sounds are then dropped).
  static AudioSystem* Current() { return current_; }

  AudioBackend& backend() { return *backend_; }
  // Distinguishes this system's voice ids from those of a system that came before it.
  uint64_t serial() const { return serial_; }

  float masterVolume() const { return masterVolume_; }
  // Clamped to 0..1.
  void SetMasterVolume(float volume);

  // A short, overlapping effect.
  VoiceId PlayOneShot(const AudioClipPtr& clip, float gain);
  // A voice for a source's own clip; 0 (with one warning per system) when all are busy.
  VoiceId PlayVoice(const AudioClipPtr& clip, float gain, bool loop);
  // `clip` is likely to play soon: a device makes it ahead, off the main thread.
  void Prepare(const AudioClipPtr& clip) { backend_->Prepare(clip); }

  // Once a frame, with the real (unscaled) time since the last call: sound does not
  // slow down with the game clock.
  void Update(float realSeconds);
  // The same, reading the engine clock's unscaled frame time.
  void Update();

 private:
  void Install();

  static inline AudioSystem* current_ = nullptr;
  std::unique_ptr<AudioBackend> backend_;
  int maxOneShots_;
  std::deque<VoiceId> oneShots_;
  float masterVolume_ = 1;
  uint64_t serial_ = 0;
  bool warnedBusy_ = false;
};

// Volumes from game code and settings: NaN reads as silence, the rest clamps to 0..1.
float ClampVolume(float volume);

}  // namespace engine
