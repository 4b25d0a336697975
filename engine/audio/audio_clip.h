#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// A sound in memory: interleaved 16-bit PCM, mono or stereo. Clips are immutable and
// shared, so a voice that is playing one keeps it alive.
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

  // Ogg Vorbis or WAV (16-bit PCM or 32-bit float), told apart by their first bytes.
  static ClipLoad Decode(std::string name, std::span<const uint8_t> bytes);
  // Reads and decodes a file; the clip is named after the file without its extension.
  static ClipLoad LoadFile(const std::string& path);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  float duration() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& samples() const { return samples_; }

  // A 16-bit PCM WAV image of the clip, for listening to generated sounds.
  std::vector<uint8_t> EncodeWav() const;
  bool WriteWavFile(const std::string& path, std::string* error = nullptr) const;

 private:
  AudioClip(std::string name, std::vector<int16_t> interleaved, int channels, int sampleRate);

  std::string name_;
  std::vector<int16_t> samples_;
  int channels_;
  int sampleRate_;
};

}  // namespace engine
