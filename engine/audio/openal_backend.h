#pragma once

#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Sound through OpenAL Soft. Voices come from a fixed pool of OpenAL sources made on
// demand; clip data is uploaded once per clip and freed when no one holds the clip.
// One OpenAL backend is live at a time (OpenAL has one current context per process).
class OpenAlBackend : public AudioBackend {
 public:
  static constexpr int kDefaultVoices = 32;

  // The system's default output device; null when there is none.
  static std::unique_ptr<OpenAlBackend> OpenDefaultDevice(int maxVoices = kDefaultVoices);
  // A device that renders into memory on request (stereo float); null when this OpenAL
  // lacks the loopback extension.
  static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, int maxVoices = kDefaultVoices);

  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  std::string_view name() const override { return loopback_ ? "openal-loopback" : "openal"; }
  VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetTime(VoiceId voice, float seconds) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsAlive(VoiceId voice) const override;
  float Time(VoiceId voice) const override;
  void SetMasterGain(float gain) override;
  void Update(float realSeconds) override;

  // Loopback only: renders the next `frames` frames, interleaved stereo floats.
  std::vector<float> Render(int frames);

 private:
  using RenderFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);
  OpenAlBackend(ALCdevice* device, ALCcontext* context, int maxVoices, RenderFn render);

  struct Voice {
    unsigned source;
    AudioClipPtr clip;
    bool paused = false;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer;
  };
  void MakeCurrent() const;
  const Voice* Find(VoiceId voice) const;
  // Alive: known and, unless paused, not yet stopped by OpenAL.
  bool Ended(const Voice& voice) const;
  unsigned BufferFor(const AudioClipPtr& clip);
  void Release(VoiceId voice);

  ALCdevice* device_;
  ALCcontext* context_;
  RenderFn render_;
  bool loopback_;
  int maxVoices_;
  std::vector<unsigned> freeSources_;
  int createdSources_ = 0;
  std::unordered_map<VoiceId, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
