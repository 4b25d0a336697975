/*
 * Sets up the process-wide sound output and hands out voices from its backend. Both constructors
 * end in Install, which numbers the system and makes it current. One-shots are tracked oldest
 * first so that room can be made by stopping one, while clips started through PlayVoice are not
 * stopped to make room.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <utility>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Counts from 1, so the 0 an AudioSource starts with matches no system.
uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

std::unique_ptr<AudioBackend> ChooseBackend(const AudioSystem::Config& config) {
  if (config.headless) return std::make_unique<NullAudioBackend>();
  std::unique_ptr<AudioBackend> device =
      config.openDevice ? config.openDevice() : std::unique_ptr<AudioBackend>(OpenAlBackend::OpenDefaultDevice());
  if (device) return device;
  Log::Warning("audio: no output device, sound is muted (null backend)");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

float ClampVolume(float volume) {
  // Only NaN differs from itself. It must be caught first: fmin(1, NaN) returns 1, which would
  // turn NaN into full volume.
  if (!(volume == volume)) return 0;
  return std::fmax(0.0f, std::fmin(1.0f, volume));
}

AudioSystem::AudioSystem(Config config) : backend_(ChooseBackend(config)), maxOneShots_(config.maxOneShots) {
  Install();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, int maxOneShots)
    : backend_(std::move(backend)), maxOneShots_(maxOneShots) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  Install();
}

void AudioSystem::Install() {
  serial_ = NextSerial();
  // PlayOneShot pops the oldest entry once the limit is reached; a limit of 0 would make it pop an
  // empty queue.
  if (maxOneShots_ < 1) maxOneShots_ = 1;
  if (current_) Log::Warning("audio: a second audio system replaces the first");
  current_ = this;
}

AudioSystem::~AudioSystem() {
  // An older system destroyed after its replacement must not clear the newer one.
  if (current_ == this) current_ = nullptr;
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = ClampVolume(volume);
  backend_->SetMasterGain(masterVolume_);
}

VoiceId AudioSystem::PlayOneShot(const AudioClipPtr& clip, float gain) {
  // Only live voices count towards the limit: with 12 still playing, the thirteenth stops the
  // oldest.
  std::erase_if(oneShots_, [this](VoiceId v) { return !backend_->IsAlive(v); });
  if (static_cast<int>(oneShots_.size()) >= maxOneShots_) {
    backend_->Stop(oneShots_.front());
    oneShots_.pop_front();
  }
  VoiceId voice = backend_->Play(clip, ClampVolume(gain), false);
  // Every voice busy with sources' own clips: make room from the one-shots.
  if (!voice && clip && clip->frameCount() > 0 && !oneShots_.empty()) {
    // The checks above keep a null or empty clip, which can never play, from costing a live
    // one-shot.
    backend_->Stop(oneShots_.front());
    oneShots_.pop_front();
    voice = backend_->Play(clip, ClampVolume(gain), false);
  }
  if (voice) oneShots_.push_back(voice);
  return voice;
}

VoiceId AudioSystem::PlayVoice(const AudioClipPtr& clip, float gain, bool loop) {
  VoiceId voice = backend_->Play(clip, ClampVolume(gain), loop);
  if (!voice && clip && clip->frameCount() > 0 && !warnedBusy_) {
    warnedBusy_ = true;
    Log::Warning("audio: every voice is busy, clip '" + clip->name() + "' was not played (said once)");
  }
  return voice;
}

void AudioSystem::Update(float realSeconds) { backend_->Update(realSeconds); }

void AudioSystem::Update() { Update(Time::unscaledDeltaTime); }

}  // namespace engine
