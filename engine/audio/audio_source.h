#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSystem;

// Plays sounds from an object through the current AudioSystem: its own clip (Play, with
// volume, mute and loop applied live) and any number of overlapping one-shots. All of
// them stop when the object is disabled or destroyed. Without an audio system the calls
// are silently dropped.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  // Also covers teardown paths that skip the callbacks.
  ~AudioSource() override { Stop(); }

  const AudioClipPtr& clip() const { return clip_; }
  // Changing to a different clip stops the one playing.
  void SetClip(AudioClipPtr clip);

  float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Starts the clip from the beginning (restarting it if it is playing).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once at volume * volumeScale, overlapping whatever else plays.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

  // The clip started by Play is playing and not paused (one-shots do not count).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip (held while paused); 0 once it has stopped.
  float time() const;
  void SetTime(float seconds);

  // Runs on destruction too.
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  // The backend when the voices held were made by the live system; otherwise forgets them.
  AudioBackend* Backend() const;
  float Gain(float scale) const;
  void ApplyGains();

  AudioClipPtr clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  mutable VoiceId voice_ = 0;
  mutable std::vector<OneShot> oneShots_;
  mutable uint64_t systemSerial_ = 0;
};

}  // namespace engine
