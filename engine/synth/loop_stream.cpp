/*
 * Produces a looping sound block by block, without keeping the whole rendered loop in memory.
 * LoopPreparation renders everything once, folds what runs past the loop's end onto its first
 * frames and measures the peak. Finish() packs that head with the plan and level into a LoopStart.
 * LoopStream then renders the recipe again, plays the stored head in place of its opening frames
 * and takes the rest from the renderer. Both passes need the same recipe and plan, or the head
 * would not join the rest.
 */
#include "engine/synth/loop_stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/synth/mix_renderer.h"

namespace engine::synth {

namespace {

constexpr size_t kBlockFrames = 4096;

}  // namespace

void LoopPreparation::Peak::Add(float sample) {
  // std::max would quietly drop a NaN here, so bad samples are flagged apart and Finish() can
  // refuse the sound.
  if (!std::isfinite(sample))
    finite = false;
  else
    peak = std::max(peak, std::abs(sample));
}

std::unique_ptr<LoopPreparation> LoopPreparation::Start(const Recipe& recipe, const RenderOptions& options,
                                                       std::string* error) {
  if (!recipe.loops()) {
    if (error != nullptr) *error = recipe.name + ": an effect has no loop to stream";
    return nullptr;
  }
  std::optional<RenderPlan> plan = PlanRender(recipe, options, error);
  if (!plan) return nullptr;
  return std::unique_ptr<LoopPreparation>(new LoopPreparation(recipe, std::move(*plan)));
}

// For a loop of 1000 frames, rendering 1300 gives a head of 300, and rendering 2500 gives one of
// 1000. The body uses plan_, since the argument has been moved from.
LoopPreparation::LoopPreparation(const Recipe& recipe, RenderPlan plan)
    : recipe_(recipe),
      plan_(std::move(plan)),
      stereo_(recipe.channels == 2),
      // Render makes at least the loop; everything past it lands on its first frames.
      headFrames_(std::min(plan_.loopFrames, plan_.frames - plan_.loopFrames)),
      headL_(headFrames_),
      headR_(stereo_ ? headFrames_ : 0),
      left_(kBlockFrames),
      right_(stereo_ ? kBlockFrames : 0),
      mix_(std::make_unique<MixRenderer>(recipe_, plan_)) {}

LoopPreparation::~LoopPreparation() = default;

bool LoopPreparation::Advance(size_t frames) {
  const size_t loop = plan_.loopFrames;
  for (size_t end = std::min(plan_.frames, at_ + frames); at_ < end;) {
    // Not cut to the frames asked for: asking for 1 renders a whole block of 4096, or what is left
    // of the plan.
    const size_t count = std::min(kBlockFrames, plan_.frames - at_);
    mix_->Next(count, left_.data(), stereo_ ? right_.data() : nullptr);
    for (size_t i = 0; i < count; ++i) {
      const size_t frame = at_ + i;
      // Head frames are not measured yet, because tails may still be added to them. Those between
      // the head and the loop's end are final, so their peak is taken at once.
      if (frame < headFrames_) {
        headL_[frame] = left_[i];
        if (stereo_) headR_[frame] = right_[i];
      } else if (frame < loop) {
        peak_.Add(left_[i]);
        if (stereo_) peak_.Add(right_[i]);
      } else {
        // In frame order, as Render folds a whole buffer.
        headL_[frame % loop] += left_[i];
        if (stereo_) headR_[frame % loop] += right_[i];
      }
    }
    at_ += count;
  }
  return done();
}

std::optional<LoopStart> LoopPreparation::Finish(std::string* error) {
  // Renders whatever earlier calls left over, so the head is complete before it is measured.
  Advance(plan_.frames);
  for (float sample : headL_) peak_.Add(sample);
  for (float sample : headR_) peak_.Add(sample);
  if (!peak_.finite) {
    if (error != nullptr) *error = recipe_.name + ": rendering produced invalid samples";
    return std::nullopt;
  }

  LoopStart start;
  start.plan = plan_;
  start.channels = recipe_.channels;
  // The head is stored unscaled; Read() applies this one scale to head and rendered frames alike,
  // so they meet at the same level.
  start.scale = LevelScale(recipe_, peak_.peak);
  start.head.resize(headFrames_ * static_cast<size_t>(recipe_.channels));
  for (size_t i = 0; i < headFrames_; ++i) {
    if (stereo_) {
      start.head[2 * i] = headL_[i];
      start.head[2 * i + 1] = headR_[i];
    } else {
      start.head[i] = headL_[i];
    }
  }
  return start;
}

std::optional<LoopStart> PrepareLoop(const Recipe& recipe, const RenderOptions& options, std::string* error) {
  std::unique_ptr<LoopPreparation> preparation = LoopPreparation::Start(recipe, options, error);
  if (!preparation) return std::nullopt;
  return preparation->Finish(error);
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

// Gives fewer frames than asked when the loop ends, then 0; it does not wrap around. The first
// call renders and discards everything before firstFrame_, to bring the renderer to the state it
// has there: for 10000, blocks of 4096, 4096 and 1808.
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
    // Needed for head frames too, although their samples are replaced below: the renderer has to
    // pass through them to reach the later ones.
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
