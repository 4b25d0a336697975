/*
 * Builds clips and gives access to their samples. Clips made from data are stored as 16-bit
 * samples and are ready at once; clips made from a source hold only that source until samples()
 * runs it or OpenReader reads from it directly. The ready flag is set after the samples or the
 * error text are written, so a thread that sees it set can read both without a lock.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

bool ValidShape(const std::string& name, size_t sampleCount, int channels, int sampleRate) {
  const char* problem = nullptr;
  // Tested first, so that the remainder below cannot divide by a channel count of 0.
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

// `next_` counts samples, not frames: frame 10 of a stereo clip is sample 20. A start past the end
// is pulled back to the end, so the first read gives 0. `channels_` must stay declared before
// `next_`, which is computed from it.
SampleReader::SampleReader(std::span<const int16_t> interleaved, int channels, size_t firstFrame)
    : samples_(interleaved),
      channels_(static_cast<size_t>(channels)),
      next_(std::min(firstFrame * channels_, interleaved.size())) {}

size_t SampleReader::Read(std::span<int16_t> out) {
  // Rounds the room down to whole frames: 5 samples hold 2 stereo frames, so 4 are copied.
  const size_t count = std::min(out.size() / channels_ * channels_, samples_.size() - next_);
  std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(next_), count, out.begin());
  next_ += count;
  return count / channels_;
}

int16_t ToPcm16(float sample) {
  // Must come before the clamp, where fmin would turn NaN into 1, a full-scale sample.
  if (!(sample == sample)) return 0;  // NaN
  float clamped = std::fmax(-1.0f, std::fmin(1.0f, sample));
  // Scaling by 32767 keeps both signs even: -1 becomes -32767, and 0.5 rounds to 16384.
  return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, size_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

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
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  // The constructor is private, so std::make_shared could not call it.
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, frames));
  clip->samples_ = std::move(interleaved);
  clip->ready_ = true;
  return clip;
}

AudioClipPtr AudioClip::FromSource(std::string name, int channels, int sampleRate, size_t frames,
                                   std::shared_ptr<const ClipSource> source, bool streamed) {
  // No samples exist yet, hence the count of 0; MakeSamples checks the length later.
  if (!source || !ValidShape(name, 0, channels, sampleRate)) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, frames));
  clip->source_ = std::move(source);
  clip->streamed_ = streamed;
  return clip;
}

AudioClipPtr AudioClip::MadeOnDemand(std::string name, int channels, int sampleRate, size_t frames,
                                     std::shared_ptr<const ClipSource> source) {
  return FromSource(std::move(name), channels, sampleRate, frames, std::move(source), false);
}

AudioClipPtr AudioClip::Streamed(std::string name, int channels, int sampleRate, size_t frames,
                                 std::shared_ptr<const ClipSource> source) {
  return FromSource(std::move(name), channels, sampleRate, frames, std::move(source), true);
}

void AudioClip::MakeSamples() const {
  std::unique_ptr<ClipReader> reader = source_->Open(0, &makeError_);
  if (!reader && makeError_.empty()) makeError_ = "its source made nothing";
  if (reader) {
    std::vector<int16_t> made(frames_ * static_cast<size_t>(channels_));
    const size_t got = reader->Read(made);
    // Room for at least one more frame, mono or stereo: a source that still fills it is longer
    // than promised, and its samples are dropped.
    int16_t beyond[2];
    if (got == frames_ && reader->Read(beyond) == 0)
      samples_ = std::move(made);
    else
      makeError_ = "its source made another length than the " + std::to_string(frames_) + " frames it should";
  }
  // Set on failure too, so a failed source is not run again by samples(). The release pairs with
  // the acquire in samplesReady().
  ready_.store(true, std::memory_order_release);
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (!samplesReady()) std::call_once(making_, [this] { MakeSamples(); });
  return samples_;
}

std::unique_ptr<ClipReader> AudioClip::OpenReader(size_t firstFrame, std::string* error) const {
  if (samplesReady()) {
    // Ready but empty means that making the samples failed, unless the clip has no frames at all.
    if (samples_.empty() && frames_ > 0) {
      if (error != nullptr) *error = makeError_;
      return nullptr;
    }
    return std::make_unique<SampleReader>(samples_, channels_, firstFrame);
  }
  return source_->Open(firstFrame, error);
}

}  // namespace engine
