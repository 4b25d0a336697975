#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The outcome of decoding a clip from outside data: a clip, or why there is none.
struct ClipLoad {
  AudioClipPtr clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

// A float sample as 16-bit PCM: clamped to -1..1, NaN read as silence.
int16_t ToPcm16(float sample);

// Reads a clip's frames in order, a block at a time.
class ClipReader {
 public:
  virtual ~ClipReader() = default;
  // Fills `out` (interleaved, a whole number of frames) with the next frames and returns
  // how many it wrote: fewer than fit only at the end of the clip.
  virtual size_t Read(std::span<int16_t> out) = 0;
};

// Reads samples held elsewhere (kept by their owner while it reads), from a given frame on.
class SampleReader : public ClipReader {
 public:
  SampleReader(std::span<const int16_t> interleaved, int channels, size_t firstFrame);
  size_t Read(std::span<int16_t> out) override;

 private:
  std::span<const int16_t> samples_;
  size_t channels_;
  size_t next_;
};

// Where a clip made in code gets its samples when something first needs them.
class ClipSource {
 public:
  virtual ~ClipSource() = default;
  // The frames from `firstFrame` on; null, with the reason, when they cannot be made. Any
  // thread may call it, several at once; it may take long (rendering a whole sound).
  virtual std::unique_ptr<ClipReader> Open(size_t firstFrame, std::string* error) const = 0;
};

// A sound: interleaved 16-bit PCM, mono or stereo, held in memory or made from a source
// when first needed. Clips are immutable and shared, so a voice that is playing one keeps
// it alive.
class AudioClip {
 public:
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 192000;

  // Sounds made in code. Float samples are clamped to -1..1 (NaN reads as silence).
  // Invalid shapes (channels other than 1 or 2, a sample rate out of range, a sample
  // count that is not a whole number of frames) log an error and give null.
  static AudioClipPtr FromSamples(std::string name, std::vector<float> mono, int sampleRate);
  static AudioClipPtr FromInterleaved(std::string name, const std::vector<float>& interleaved, int channels,
                                      int sampleRate);
  static AudioClipPtr FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels, int sampleRate);
  // A clip whose samples come from `source` only when something needs them (a device
  // playing it, a WAV being written): with no device they are never made. `frames` is the
  // length the source gives; one that gives another length counts as failing.
  static AudioClipPtr MadeOnDemand(std::string name, int channels, int sampleRate, size_t frames,
                                   std::shared_ptr<const ClipSource> source);
  // The same for long sounds that a device never holds whole: each voice reads its own
  // stream of blocks from the source as it plays.
  static AudioClipPtr Streamed(std::string name, int channels, int sampleRate, size_t frames,
                               std::shared_ptr<const ClipSource> source);

  // Ogg Vorbis or WAV (16-bit PCM or 32-bit float), told apart by their first bytes.
  static ClipLoad Decode(std::string name, std::span<const uint8_t> bytes);
  // Reads and decodes a file; the clip is named after the file without its extension.
  static ClipLoad LoadFile(const std::string& path);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t frameCount() const { return frames_; }
  float duration() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
  bool streamed() const { return streamed_; }

  // Every sample, interleaved. A clip from a source makes them on the first call (from any
  // thread; another caller meanwhile waits for it) and keeps them; empty when they cannot
  // be made, `makeError()` then saying why.
  const std::vector<int16_t>& samples() const;
  // samples() returns at once: they are made, or making them failed.
  bool samplesReady() const { return ready_.load(std::memory_order_acquire); }
  // Empty unless making the samples failed; read it once samplesReady().
  const std::string& makeError() const { return makeError_; }
  // The frames from `firstFrame` on: from memory once the samples are there, else straight
  // from the source (the samples are then not kept). Null, with the reason, when they
  // cannot be made. The reader must not outlive the clip.
  std::unique_ptr<ClipReader> OpenReader(size_t firstFrame, std::string* error) const;

  // A 16-bit PCM WAV image of the clip, for listening to generated sounds.
  std::vector<uint8_t> EncodeWav() const;
  bool WriteWavFile(const std::string& path, std::string* error = nullptr) const;

 private:
  AudioClip(std::string name, int channels, int sampleRate, size_t frames);
  static AudioClipPtr FromSource(std::string name, int channels, int sampleRate, size_t frames,
                                 std::shared_ptr<const ClipSource> source, bool streamed);
  void MakeSamples() const;

  std::string name_;
  int channels_;
  int sampleRate_;
  size_t frames_;
  std::shared_ptr<const ClipSource> source_;
  bool streamed_ = false;
  mutable std::once_flag making_;
  mutable std::atomic<bool> ready_{false};
  mutable std::vector<int16_t> samples_;
  mutable std::string makeError_;
};

}  // namespace engine
