/*
 * Drives a component's own clip and its one-shots through whichever audio system is current,
 * holding only voice ids. The sound calls go through Backend(), which first forgets ids made by an
 * earlier system. Volume and mute live here and become one gain per voice, pushed again to the
 * voices when either changes.
 */
#include "engine/audio/audio_source.h"

#include <utility>

#include "engine/audio/audio_system.h"

namespace engine {

AudioBackend* AudioSource::Backend() const {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return nullptr;
  // Both shown backends number voices from 1, so an old id could name an unrelated voice in a new
  // system. The fields are mutable so that const queries can drop such ids too.
  if (systemSerial_ != system->serial()) {
    systemSerial_ = system->serial();
    voice_ = 0;
    oneShots_.clear();
  }
  return &system->backend();
}

// Muting leaves volume_ alone, so unmuting brings it back. Volume 0.5 with scale 0.5 gives 0.25.
float AudioSource::Gain(float scale) const { return mute_ ? 0.0f : ClampVolume(volume_ * scale); }

void AudioSource::ApplyGains() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  backend->SetGain(voice_, Gain(1));
  for (const OneShot& shot : oneShots_) backend->SetGain(shot.voice, Gain(shot.scale));
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (AudioBackend* backend = Backend()) backend->Stop(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  ApplyGains();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGains();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioBackend* backend = Backend()) backend->SetLoop(voice_, loop);
}

void AudioSource::Play() {
  AudioBackend* backend = Backend();
  if (!backend || !isActiveAndEnabled()) return;
  // voice_ may be 0 or long ended: the backends ignore ids they do not hold.
  backend->Stop(voice_);
  voice_ = AudioSystem::Current()->PlayVoice(clip_, Gain(1), loop_);
}

void AudioSource::Stop() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  backend->Stop(voice_);
  voice_ = 0;
  for (const OneShot& shot : oneShots_) backend->Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (AudioBackend* backend = Backend()) backend->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (AudioBackend* backend = Backend()) backend->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  AudioBackend* backend = Backend();
  if (!backend || !isActiveAndEnabled()) return;
  // Finished one-shots go first, or the list would grow with every call.
  std::erase_if(oneShots_, [backend](const OneShot& shot) { return !backend->IsAlive(shot.voice); });
  // The scale is stored without the volume, so ApplyGains can combine it with a later one.
  const float scale = ClampVolume(volumeScale);
  if (VoiceId voice = AudioSystem::Current()->PlayOneShot(clip, Gain(scale))) oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
  AudioBackend* backend = Backend();
  return backend && backend->IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
  AudioBackend* backend = Backend();
  // A finished voice is not alive, so alive without playing means paused.
  return backend && backend->IsAlive(voice_) && !backend->IsPlaying(voice_);
}

float AudioSource::time() const {
  AudioBackend* backend = Backend();
  return backend ? backend->Time(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (AudioBackend* backend = Backend()) backend->SetTime(voice_, seconds);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
