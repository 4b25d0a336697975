#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kLoopbackChannels = 2;

ALenum FormatOf(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

ALCcontext* CreateCurrentContext(ALCdevice* device, const ALCint* attributes) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) return nullptr;
  if (!alcMakeContextCurrent(context)) {
    alcDestroyContext(context);
    return nullptr;
  }
  return context;
}

void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

// Without a sound card, OpenAL Soft and the ALSA library it probes print error lines of
// their own; the audio system says once that sound is muted. Whoever sets ALSOFT_LOGLEVEL
// to look into it gets both libraries' lines as they are.
void QuietenLibraryLogs() {
  if (std::getenv("ALSOFT_LOGLEVEL")) return;
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  snd_lib_error_set_handler(&IgnoreAlsaMessage);
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDefaultDevice(int maxVoices) {
  QuietenLibraryLogs();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = CreateCurrentContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, maxVoices, nullptr));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, int maxVoices) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = CreateCurrentContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, maxVoices, render));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, int maxVoices, RenderFn render)
    : device_(device), context_(context), render_(render), loopback_(render != nullptr), maxVoices_(maxVoices) {}

OpenAlBackend::~OpenAlBackend() {
  MakeCurrent();
  for (auto& [id, voice] : voices_) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    freeSources_.push_back(voice.source);
  }
  voices_.clear();
  alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
  for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlBackend::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

unsigned OpenAlBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  // A clip freed and another made at the same address: the old upload is stale.
  if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
  if (it != buffers_.end()) {
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip->samples();
  alBufferData(buffer, FormatOf(*clip), samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Error("audio: OpenAL refused the data of clip '" + clip->name() + "'");
    return 0;
  }
  buffers_.emplace(clip.get(), Buffer{clip, buffer});
  return buffer;
}

VoiceId OpenAlBackend::Play(const AudioClipPtr& clip, float gain, bool loop) {
  if (!clip || clip->frameCount() == 0) return 0;
  MakeCurrent();
  if (freeSources_.empty()) {
    if (createdSources_ >= maxVoices_) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++createdSources_;
    freeSources_.push_back(source);
  }
  const unsigned buffer = BufferFor(clip);
  if (!buffer) return 0;
  const ALuint source = freeSources_.back();
  freeSources_.pop_back();
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, gain);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
  VoiceId id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;
  voices_.emplace(id, Voice{source, clip});
  return id;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Ended(it->second)) return nullptr;
  return &it->second;
}

bool OpenAlBackend::Ended(const Voice& voice) const {
  if (voice.paused) return false;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

void OpenAlBackend::Release(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  alSourceStop(it->second.source);
  alSourcei(it->second.source, AL_BUFFER, 0);
  freeSources_.push_back(it->second.source);
  voices_.erase(it);
}

void OpenAlBackend::Stop(VoiceId voice) { Release(voice); }

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Ended(it->second) || it->second.paused == paused) return;
  MakeCurrent();
  if (paused)
    alSourcePause(it->second.source);
  else
    alSourcePlay(it->second.source);
  it->second.paused = paused;
}

void OpenAlBackend::SetGain(VoiceId voice, float gain) {
  if (const Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, gain);
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
  if (const Voice* v = Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetTime(VoiceId voice, float seconds) {
  if (const Voice* v = Find(voice)) alSourcef(v->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, v->clip->duration()));
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

bool OpenAlBackend::IsAlive(VoiceId voice) const { return Find(voice) != nullptr; }

float OpenAlBackend::Time(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  ALfloat seconds = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetMasterGain(float gain) {
  MakeCurrent();
  alListenerf(AL_GAIN, gain);
}

void OpenAlBackend::Update(float /*realSeconds*/) {
  std::vector<VoiceId> ended;
  for (auto& [id, voice] : voices_)
    if (Ended(voice)) ended.push_back(id);
  for (VoiceId id : ended) Release(id);
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<float> OpenAlBackend::Render(int frames) {
  if (!render_ || frames <= 0) return {};
  MakeCurrent();
  std::vector<float> out(static_cast<size_t>(frames) * kLoopbackChannels);
  render_(device_, out.data(), frames);
  return out;
}

}  // namespace engine
