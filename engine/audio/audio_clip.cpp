#include "engine/audio/audio_clip.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

int16_t ToPcm16(float sample) {
  if (!(sample == sample)) return 0;  // NaN
  float clamped = std::fmax(-1.0f, std::fmin(1.0f, sample));
  return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

bool ValidShape(const std::string& name, size_t sampleCount, int channels, int sampleRate) {
  const char* problem = nullptr;
  if (channels != 1 && channels != 2)
    problem = "channel count must be 1 or 2";
  else if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
    problem = "sample rate out of range";
  else if (sampleCount % static_cast<size_t>(channels) != 0)
    problem = "sample count is not a whole number of frames";
  if (!problem) return true;
  Log::Error("audio clip '" + name + "': " + problem);
  return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(interleaved)), channels_(channels), sampleRate_(sampleRate) {}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> mono, int sampleRate) {
  return FromInterleaved(std::move(name), mono, 1, sampleRate);
}

AudioClipPtr AudioClip::FromInterleaved(std::string name, const std::vector<float>& interleaved, int channels,
                                        int sampleRate) {
  std::vector<int16_t> pcm(interleaved.size());
  for (size_t i = 0; i < interleaved.size(); ++i) pcm[i] = ToPcm16(interleaved[i]);
  return FromPcm16(std::move(name), std::move(pcm), channels, sampleRate);
}

AudioClipPtr AudioClip::FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels, int sampleRate) {
  if (!ValidShape(name, interleaved.size(), channels, sampleRate)) return nullptr;
  return AudioClipPtr(new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

}  // namespace engine
