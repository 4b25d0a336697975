/*
 * Plays clips on a bounded set of reused OpenAL sources. A voice may first be held while output is
 * silent, then wait while its samples are made; after that it plays a buffer shared per clip or,
 * for a streamed clip, its own stream. Update moves voices through these stages and releases those
 * that ended. Until a voice really starts, its position is kept in startSeconds. OpenAL calls act
 * on the current context, which is why MakeCurrent comes before them.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>

// OpenAL Soft on the desktop, with its loopback extension and the ALSA library under it;
// the browser's OpenAL (over Web Audio) has neither.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define ZINDRA_OPENAL_LOOPBACK 1
#endif
#if __has_include(<alsa/asoundlib.h>)
#include <alsa/asoundlib.h>
#define ZINDRA_OPENAL_OVER_ALSA 1
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Floats per rendered frame, matching the stereo format OpenLoopback asks for.
constexpr int kLoopbackChannels = 2;

ALenum FormatOf(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// The frame a stream starts from to be `seconds` into its clip: within the clip.
size_t FrameAt(const AudioClip& clip, float seconds) {
  // Needs a clip with frames, or the subtraction below would wrap around. For 48000 frames at
  // 48000 Hz, 1 s gives frame 48000, which is cut to 47999.
  const auto frame = static_cast<size_t>(seconds * static_cast<float>(clip.sampleRate()));
  return std::min(frame, clip.frameCount() - 1);
}

ALCcontext* CreateCurrentContext(ALCdevice* device, const ALCint* attributes) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) return nullptr;
  if (!alcMakeContextCurrent(context)) {
    // Cleaned up here, so on failure the caller has only the device to close.
    alcDestroyContext(context);
    return nullptr;
  }
  return context;
}

#if defined(ZINDRA_OPENAL_OVER_ALSA)
void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}
#endif

// Without a sound card, OpenAL Soft and the ALSA library it probes print error lines of
// their own; the audio system says once that sound is muted. Whoever sets ALSOFT_LOGLEVEL
// to look into it gets both libraries' lines as they are.
void QuietenLibraryLogs() {
  if (std::getenv("ALSOFT_LOGLEVEL")) return;
  setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(ZINDRA_OPENAL_OVER_ALSA)
  snd_lib_error_set_handler(&IgnoreAlsaMessage);
#endif
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDefaultDevice(int maxVoices) {
  // Comes before the open, since probing for a device is what prints the lines.
  QuietenLibraryLogs();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = CreateCurrentContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  auto backend = std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, maxVoices, nullptr));
  // Lets Play and Update hold voices while the browser keeps the page silent.
  backend->SetOutputRunning(&AudioOutputRunning);
  LetAudioOutputRunOnGestures();
  return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, int maxVoices) {
#if !defined(ZINDRA_OPENAL_LOOPBACK)
  (void)sampleRate;
  (void)maxVoices;
  return nullptr;
#else
  // Having the header at build time does not mean the library loaded at run time has the
  // extension, so both functions are looked up by name.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  // Pairs of key and value, ended by the 0.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = CreateCurrentContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, maxVoices, render));
#endif
}

// Having a render function is what marks the backend as loopback.
OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, int maxVoices, RenderFn render)
    : device_(device), context_(context), render_(render), loopback_(render != nullptr), maxVoices_(maxVoices) {}

OpenAlBackend::~OpenAlBackend() {
  MakeCurrent();
  // Ids are copied first because Release erases from voices_, which would break the loop over it.
  std::vector<VoiceId> live;
  for (auto& [id, voice] : voices_) live.push_back(id);
  for (VoiceId id : live) Release(id);
  retired_.clear();
  // Releasing the voices has put every source back in this list, so this deletes them all.
  alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
  // Buffers go after the sources: OpenAL refuses to delete one that is still attached.
  for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
  // The context must not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlBackend::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Only for a clip whose samples are ready: it never waits for them.
unsigned OpenAlBackend::BufferFor(const AudioClipPtr& clip) {
  // Uploads are keyed by the clip's address, so voices playing the same clip share one buffer.
  auto it = buffers_.find(clip.get());
  // A clip freed and another made at the same address: the old upload is stale.
  if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
  if (it != buffers_.end()) {
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  const auto& samples = clip->samples();
  // No samples means making them failed; the 0 tells callers to give up the voice.
  if (samples.empty()) {
    Log::Error("audio: clip '" + clip->name() + "' could not be made: " + clip->makeError());
    return 0;
  }
  // Clears any earlier error, so the check below speaks only of this upload.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, FormatOf(*clip), samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Error("audio: OpenAL refused the data of clip '" + clip->name() + "'");
    return 0;
  }
  // The entry does not keep the clip alive; Update deletes the buffer once the clip is gone.
  buffers_.emplace(clip.get(), Buffer{clip, buffer});
  return buffer;
}

VoiceId OpenAlBackend::Play(const AudioClipPtr& clip, float gain, bool loop) {
  if (!clip || clip->frameCount() == 0) return 0;
  MakeCurrent();
  if (freeSources_.empty()) {
    // Sources are created on demand up to the limit and then reused, so 0 here means that all are
    // taken.
    if (createdSources_ >= maxVoices_) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++createdSources_;
    freeSources_.push_back(source);
  }
  // A clip that is neither streamed nor ready still gets its voice now, and its samples later.
  const bool ready = !clip->streamed() && clip->samplesReady();
  // Uploading before a source is taken means a failure leaves the free list intact.
  const unsigned buffer = ready ? BufferFor(clip) : 0;
  if (ready && !buffer) return 0;
  Voice voice;
  voice.source = freeSources_.back();
  voice.clip = clip;
  voice.loop = loop;
  freeSources_.pop_back();
  alSourcef(voice.source, AL_GAIN, gain);
  if (!clip->streamed()) {
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // With no worker thread to be had, this makes the samples at once, and Start below finds them
    // ready.
    if (!ready) maker_.Request(clip, /*urgent=*/true);
  }
  // Start's result can be ignored: a voice whose upload fails stays waiting, and the next Update
  // tries it again and releases it on failure.
  if (OutputRunning())
    Start(voice);
  else
    voice.held = true;
  VoiceId id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;
  voices_.emplace(id, std::move(voice));
  return id;
}

void OpenAlBackend::Prepare(const AudioClipPtr& clip) {
  if (clip && !clip->streamed()) maker_.Request(clip, /*urgent=*/false);
}

// True also while the samples are still being made; false only when they cannot be used, and then
// the voice has to be released.
bool OpenAlBackend::StartWhenMade(Voice& voice) {
  if (!voice.clip->samplesReady()) return true;
  const unsigned buffer = BufferFor(voice.clip);
  if (!buffer) return false;
  voice.waiting = false;
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  // The offset is set before playing, so a SetTime made while waiting takes effect. A paused voice
  // stays silent until SetPaused plays it.
  alSourcef(voice.source, AL_SEC_OFFSET, voice.startSeconds);
  if (!voice.paused) alSourcePlay(voice.source);
  return true;
}

bool OpenAlBackend::Start(Voice& voice) {
  if (voice.clip->streamed()) {
    voice.stream = std::make_unique<OpenAlStream>(voice.source, voice.clip, FrameAt(*voice.clip, voice.startSeconds),
                                                  voice.loop, making_);
    return true;
  }
  voice.waiting = true;
  return StartWhenMade(voice);
}

// Runs the clock of a held voice, so that it joins in where it would have been had it been heard.
// A 2 s loop at 1.9 s moved on by 0.3 s lands at 0.2 s; without looping it returns false, and the
// voice ends unheard.
bool OpenAlBackend::KeepTime(Voice& voice, float realSeconds) const {
  if (voice.paused) return true;
  voice.startSeconds += realSeconds;
  const float length = voice.clip->duration();
  if (voice.startSeconds < length) return true;
  if (!voice.loop) return false;
  voice.startSeconds = std::fmod(voice.startSeconds, length);
  return true;
}

// Returns false when the voice is to be released. A held voice becomes a started one in the same
// call as output begins to run.
bool OpenAlBackend::Advance(Voice& voice, bool outputRunning, float realSeconds) {
  if (voice.held) {
    if (!outputRunning) return KeepTime(voice, realSeconds);
    voice.held = false;
    if (!Start(voice)) return false;
  }
  // Time does not move on here, so a clip made late still plays from its intended start.
  if (voice.waiting) return StartWhenMade(voice);
  if (!voice.stream) return true;
  voice.stream->Pump(voice.paused);
  const std::string error = voice.stream->error();
  if (error.empty()) return true;
  Log::Error("audio: " + error);
  return false;
}

// An unfinished feed is kept until Update finds it finished, instead of being destroyed here.
void OpenAlBackend::Retire(std::unique_ptr<StreamFeed> feed) {
  if (!feed->finished()) retired_.push_back(std::move(feed));
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Ended(it->second)) return nullptr;
  return &it->second;
}

bool OpenAlBackend::Ended(const Voice& voice) const {
  // These voices have no playing source yet still count as alive. A reused source may even read as
  // stopped from its previous voice.
  if (voice.paused || voice.held || voice.waiting) return false;
  MakeCurrent();
  if (voice.stream) return voice.stream->Ended();
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

void OpenAlBackend::Release(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  if (it->second.stream) {
    Retire(it->second.stream->Close());
  } else {
    alSourceStop(it->second.source);
    // Detaching the buffer lets it be deleted later and leaves the source empty for its next
    // voice.
    alSourcei(it->second.source, AL_BUFFER, 0);
  }
  freeSources_.push_back(it->second.source);
  voices_.erase(it);
}

void OpenAlBackend::Stop(VoiceId voice) { Release(voice); }

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  // Unchanged requests must stop here: alSourcePlay on a source already playing starts it over.
  if (it == voices_.end() || Ended(it->second) || it->second.paused == paused) return;
  Voice& v = it->second;
  v.paused = paused;
  // Nothing plays yet, so the flag alone is enough; it is read when the voice starts.
  if (v.held || v.waiting) return;
  MakeCurrent();
  if (v.stream)
    v.stream->SetPaused(paused);
  else if (paused)
    alSourcePause(v.source);
  else
    alSourcePlay(v.source);
}

void OpenAlBackend::SetGain(VoiceId voice, float gain) {
  if (const Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, gain);
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Ended(it->second)) return;
  Voice* v = &it->second;
  v->loop = loop;
  if (v->stream)
    v->stream->SetLoop(loop);
  else
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetTime(VoiceId voice, float seconds) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Ended(it->second)) return;
  Voice& v = it->second;
  seconds = std::clamp(seconds, 0.0f, v.clip->duration());
  MakeCurrent();
  if (v.held || v.waiting) {
    // No source is running, so the time is kept for Start to use.
    v.startSeconds = seconds;
  } else if (v.stream) {
    // Restart hands back the feed it replaces, which may not be finished.
    Retire(v.stream->Restart(FrameAt(*v.clip, seconds)));
  } else {
    alSourcef(v.source, AL_SEC_OFFSET, seconds);
  }
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

bool OpenAlBackend::IsAlive(VoiceId voice) const { return Find(voice) != nullptr; }

float OpenAlBackend::Time(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  if (v->held || v->waiting) return v->startSeconds;
  if (v->stream) return v->stream->Seconds();
  ALfloat seconds = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetMasterGain(float gain) {
  MakeCurrent();
  alListenerf(AL_GAIN, gain);
}

void OpenAlBackend::Update(float realSeconds) {
  MakeCurrent();
  std::erase_if(retired_, [](const std::unique_ptr<StreamFeed>& feed) { return feed->finished(); });
  const bool outputRunning = OutputRunning();
  std::vector<VoiceId> ended;
  // Ended voices are collected first, because Release erases from the map being walked.
  for (auto& [id, voice] : voices_)
    if (!Advance(voice, outputRunning, realSeconds) || Ended(voice)) ended.push_back(id);
  for (VoiceId id : ended) Release(id);
  // Runs after the releases, which drop their voices' hold on clips: a clip with no other owner
  // loses its buffer in this same call, already detached.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<float> OpenAlBackend::Render(int frames, Pace pace) {
  // A backend on a real device has no render function and returns nothing.
  if (!render_ || frames <= 0) return {};
  MakeCurrent();
  std::vector<float> out(static_cast<size_t>(frames) * kLoopbackChannels);
  // Live rendering waits for nothing, so a voice whose samples are not made yet is missing from
  // the result.
  if (pace == Pace::Live) {
    render_(device_, out.data(), frames);
    return out;
  }
  // A block at a time, each stream filled for it first.
  constexpr int kChunk = static_cast<int>(StreamFeed::kBlockFrames);
  for (int done = 0; done < frames; done += kChunk) {
    // The last block may be short: 2.5 blocks' worth of frames gives two full passes and one half.
    const int count = std::min(kChunk, frames - done);
    // Requested clips are finished before the block is rendered, so waiting voices start in it and
    // not at some later, timing-dependent point.
    maker_.WaitForAll();
    for (auto& [id, voice] : voices_) {
      if (voice.waiting) StartWhenMade(voice);
      if (voice.stream) voice.stream->Fill(static_cast<size_t>(count), voice.paused);
    }
    // The output is interleaved, so the offset in floats is frames times channels.
    render_(device_, out.data() + static_cast<size_t>(done) * kLoopbackChannels, count);
  }
  return out;
}

}  // namespace engine
