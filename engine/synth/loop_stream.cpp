#include "engine/synth/loop_stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/synth/mix_renderer.h"

namespace engine::synth {

namespace {

constexpr size_t kBlockFrames = 4096;

// The loudest sample as Render finds it, and whether every sample was a number.
struct PeakFinder {
  float peak = 0.0f;
  bool finite = true;
  void Add(float sample) {
    if (!std::isfinite(sample))
      finite = false;
    else
      peak = std::max(peak, std::abs(sample));
  }
};

}  // namespace

std::optional<LoopStart> PrepareLoop(const Recipe& recipe, const RenderOptions& options, std::string* error) {
  if (!recipe.loops()) {
    if (error != nullptr) *error = recipe.name + ": an effect has no loop to stream";
    return std::nullopt;
  }
  std::optional<RenderPlan> plan = PlanRender(recipe, options, error);
  if (!plan) return std::nullopt;
  const bool stereo = recipe.channels == 2;
  const size_t loop = plan->loopFrames;
  // Render makes at least the loop; everything past it lands on its first frames.
  const size_t headFrames = std::min(loop, plan->frames - loop);
  std::vector<float> headL(headFrames), headR(stereo ? headFrames : 0);
  std::vector<float> left(kBlockFrames), right(stereo ? kBlockFrames : 0);
  PeakFinder peak;
  MixRenderer mix(recipe, *plan);
  for (size_t at = 0; at < plan->frames; at += kBlockFrames) {
    const size_t count = std::min(kBlockFrames, plan->frames - at);
    mix.Next(count, left.data(), stereo ? right.data() : nullptr);
    for (size_t i = 0; i < count; ++i) {
      const size_t frame = at + i;
      if (frame < headFrames) {
        headL[frame] = left[i];
        if (stereo) headR[frame] = right[i];
      } else if (frame < loop) {
        peak.Add(left[i]);
        if (stereo) peak.Add(right[i]);
      } else {
        // In frame order, as Render folds a whole buffer.
        headL[frame % loop] += left[i];
        if (stereo) headR[frame % loop] += right[i];
      }
    }
  }
  for (float sample : headL) peak.Add(sample);
  for (float sample : headR) peak.Add(sample);
  if (!peak.finite) {
    if (error != nullptr) *error = recipe.name + ": rendering produced invalid samples";
    return std::nullopt;
  }

  LoopStart start;
  start.plan = *plan;
  start.channels = recipe.channels;
  start.scale = LevelScale(recipe, peak.peak);
  start.head.resize(headFrames * static_cast<size_t>(recipe.channels));
  for (size_t i = 0; i < headFrames; ++i) {
    if (stereo) {
      start.head[2 * i] = headL[i];
      start.head[2 * i + 1] = headR[i];
    } else {
      start.head[i] = headL[i];
    }
  }
  return start;
}

LoopStream::LoopStream(std::shared_ptr<const Recipe> recipe, std::shared_ptr<const LoopStart> start,
                       size_t firstFrame)
    : recipe_(std::move(recipe)),
      start_(std::move(start)),
      mix_(std::make_unique<MixRenderer>(*recipe_, start_->plan)),
      firstFrame_(std::min(firstFrame, start_->plan.loopFrames)),
      left_(kBlockFrames),
      right_(start_->channels == 2 ? kBlockFrames : 0) {}

LoopStream::~LoopStream() = default;

void LoopStream::Render(size_t frames) { mix_->Next(frames, left_.data(), right_.empty() ? nullptr : right_.data()); }

size_t LoopStream::Read(float* out, size_t frames) {
  const LoopStart& start = *start_;
  while (mix_->position() < firstFrame_) Render(std::min(kBlockFrames, firstFrame_ - mix_->position()));
  const size_t loop = start.plan.loopFrames;
  const size_t headFrames = start.headFrames();
  const size_t channels = static_cast<size_t>(start.channels);
  const bool stereo = channels == 2;
  size_t done = 0;
  while (done < frames && mix_->position() < loop) {
    const size_t at = mix_->position();
    const size_t count = std::min({kBlockFrames, frames - done, loop - at});
    Render(count);
    float* to = out + done * channels;
    for (size_t i = 0; i < count; ++i) {
      const size_t frame = at + i;
      if (frame < headFrames) {
        for (size_t c = 0; c < channels; ++c) to[i * channels + c] = start.head[frame * channels + c] * start.scale;
      } else if (stereo) {
        to[2 * i] = left_[i] * start.scale;
        to[2 * i + 1] = right_[i] * start.scale;
      } else {
        to[i] = left_[i] * start.scale;
      }
    }
    done += count;
  }
  return done;
}

}  // namespace engine::synth
