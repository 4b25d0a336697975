#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// A backend without output: it keeps voices on its own clock (advanced by Update) and
// records every play, so tests and headless runs can check what would have been heard.
class NullAudioBackend : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    float volume;
    bool loop;
    double time;  // the backend's clock when the play started
  };

  explicit NullAudioBackend(int maxVoices = 32) : maxVoices_(maxVoices) {}

  std::string_view name() const override { return "null"; }
  VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetTime(VoiceId voice, float seconds) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsAlive(VoiceId voice) const override { return voices_.count(voice) != 0; }
  float Time(VoiceId voice) const override;
  void SetMasterGain(float gain) override { masterGain_ = gain; }
  void Update(float realSeconds) override;

  const std::vector<Played>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  double clock() const { return clock_; }
  float masterGain() const { return masterGain_; }
  size_t liveVoiceCount() const { return voices_.size(); }
  std::optional<float> VoiceGain(VoiceId voice) const;

 private:
  struct Voice {
    AudioClipPtr clip;
    float gain;
    bool loop;
    bool paused = false;
    double position = 0;
  };
  Voice* Find(VoiceId voice);

  int maxVoices_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<Played> played_;
  VoiceId nextVoice_ = 1;
  double clock_ = 0;
  float masterGain_ = 1;
};

}  // namespace engine
