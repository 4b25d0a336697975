#pragma once

#include <AL/alc.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_maker.h"
#include "engine/audio/openal_stream.h"
#include "engine/audio/stream_feed.h"

namespace engine {

// Sound through OpenAL Soft. Voices come from a fixed pool of OpenAL sources made on
// demand; clip data is uploaded once per clip and freed when no one holds the clip.
// Clips made on demand are made on a worker thread the first time they play (or when asked
// to prepare): their voice starts once they are there, at the next Update. Streamed clips
// are never uploaded whole: each voice gets its own feed of blocks, queued on its source as
// it plays. Where the output is held back (a page not touched yet), voices asked for keep
// their time without sound and go on their sources, from where that time has come to, once
// it runs: effects long over are not heard all at once, and music starts where it has come
// to. One OpenAL backend is live at a time (OpenAL has one current context per process).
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
  void Prepare(const AudioClipPtr& clip) override;
  void Update(float realSeconds) override;

  // Whether the output is heard now; unset, it always is (a loopback device). The default
  // device's is the platform's (engine/audio/audio_output.h).
  void SetOutputRunning(std::function<bool()> running) { outputRunning_ = std::move(running); }
  // How the streams started from now on make their blocks.
  void SetStreamMaking(StreamFeed::Making making) { making_ = making; }

  enum class Pace {
    // First waits for what the voices need: no clip starts late, no stream runs dry.
    Offline,
    // What the voices have on their sources now, as a device playing along with the game
    // would hear it: only Update feeds them.
    Live,
  };
  // Loopback only: renders the next `frames` frames, interleaved stereo floats.
  std::vector<float> Render(int frames, Pace pace = Pace::Offline);

 private:
  // alcRenderSamplesSOFT's type (OpenAL Soft's loopback extension).
  using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
  OpenAlBackend(ALCdevice* device, ALCcontext* context, int maxVoices, RenderFn render);

  struct Voice {
    unsigned source = 0;
    AudioClipPtr clip;
    bool loop = false;
    bool paused = false;
    // Asked for while the output was held back: nothing is on the source yet, and
    // `startSeconds` follows the time the voice would have played.
    bool held = false;
    // A clip made on demand whose samples are still being made: the source waits.
    bool waiting = false;
    float startSeconds = 0;  // where a held or waiting voice starts
    std::unique_ptr<OpenAlStream> stream;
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
  bool OutputRunning() const { return !outputRunning_ || outputRunning_(); }
  // Puts a voice on its source from its `startSeconds`; false when it cannot play.
  bool Start(Voice& voice);
  // A held voice's time goes on; false once a voice that does not loop has reached its end.
  bool KeepTime(Voice& voice, float realSeconds) const;
  // Gives a voice its samples once they are made and starts it; false when it cannot play.
  bool StartWhenMade(Voice& voice);
  // Starts what can start and feeds the streams; false for a voice that cannot play or, held,
  // has ended.
  bool Advance(Voice& voice, bool outputRunning, float realSeconds);
  void Release(VoiceId voice);
  void Retire(std::unique_ptr<StreamFeed> feed);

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
  std::function<bool()> outputRunning_;
  StreamFeed::Making making_ = StreamFeed::DefaultMaking();
  ClipMaker maker_;
  // Feeds of voices that are gone, kept until their threads have finished.
  std::vector<std::unique_ptr<StreamFeed>> retired_;
};

}  // namespace engine
