/*
 * Simulates playback by arithmetic: Play stores and records a voice, Update moves unpaused
 * positions on and erases voices that reach their end. Being in the map is therefore what makes a
 * voice alive, and calls on unknown ids do nothing or return a neutral value.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, float gain, bool loop) {
  if (!clip || clip->frameCount() == 0) return 0;
  // Paused voices count towards the limit too.
  if (static_cast<int>(voices_.size()) >= maxVoices_) return 0;
  VoiceId id = nextVoice_++;
  // 0 means no voice, so the counter skips it when it wraps.
  if (nextVoice_ == 0) nextVoice_ = 1;
  voices_.emplace(id, Voice{clip, gain, loop});
  played_.push_back({clip->name(), gain, loop, clock_});
  return id;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}
void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (Voice* v = Find(voice)) v->gain = gain;
}
void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}
void NullAudioBackend::SetTime(VoiceId voice, float seconds) {
  // A position equal to the length ends the voice at the next Update, or wraps it if it loops.
  if (Voice* v = Find(voice)) v->position = std::fmax(0.0, std::fmin(static_cast<double>(seconds), v->clip->duration()));
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

float NullAudioBackend::Time(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : static_cast<float>(it->second.position);
}

std::optional<float> NullAudioBackend::VoiceGain(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return std::nullopt;
  return it->second.gain;
}

void NullAudioBackend::Update(float realSeconds) {
  clock_ += realSeconds;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.position += realSeconds;
    const double length = v.clip->duration();
    if (v.position < length) {
      ++it;
    } else if (v.loop) {
      // The remainder copes with a step longer than the clip: 2.5 s into a 1 s loop becomes 0.5 s.
      v.position = std::fmod(v.position, length);
      ++it;
    } else {
      it = voices_.erase(it);
    }
  }
}

}  // namespace engine
