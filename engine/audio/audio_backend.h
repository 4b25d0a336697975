#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// One playing instance of a clip on a backend. 0 is "no voice".
using VoiceId = uint32_t;

// Where sound goes: a real device, a loopback buffer or nowhere (recorded for tests).
// A voice lives from Play until it is stopped or, not looping, reaches the end of its
// clip; after that every call on its id is ignored and it reads as not playing.
// Gains are 0..1 before the master gain.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;

  // 0 when the clip is empty or every voice is busy.
  virtual VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void SetTime(VoiceId voice, float seconds) = 0;

  // Playing and not paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Alive: playing or paused.
  virtual bool IsAlive(VoiceId voice) const = 0;
  // Seconds into the clip; 0 for a voice that is gone.
  virtual float Time(VoiceId voice) const = 0;

  virtual void SetMasterGain(float gain) = 0;

  // `clip` is likely to play soon: a device makes the samples of a clip made on demand
  // ahead, off the main thread. Backends that need no samples do nothing.
  virtual void Prepare(const AudioClipPtr& /*clip*/) {}

  // Once a frame: retires voices that ended. `realSeconds` is the real time since the
  // last call (a device keeps its own clock; the null backend runs on this one).
  virtual void Update(float realSeconds) = 0;
};

}  // namespace engine
