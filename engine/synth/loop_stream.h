#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/synth/recipe.h"
#include "engine/synth/synth.h"

namespace engine::synth {

class MixRenderer;

// A music recipe's loop made block after block with exactly the samples Render gives for
// the whole of it, so a device can stream a track instead of holding all of it.
//
// Every sample depends on the loop's level, set by its loudest sample, and the first
// seconds also on what rings past the loop's end (folded back onto its start). So a loop is
// rendered through once first (PrepareLoop); each stream then renders the notes again, in
// order, and takes its first seconds from what that pass kept.

// What the pass through a loop keeps.
struct LoopStart {
  RenderPlan plan;
  int channels = 2;
  float scale = 0.0f;  // the level
  // The loop's first frames with the tail folded in, interleaved, before the level.
  std::vector<float> head;

  size_t headFrames() const { return head.size() / static_cast<size_t>(channels); }
};

// Nullopt, with the reason Render would give, when the recipe does not render; the recipe
// must be music. Keeps a few seconds of samples whatever the loop's length.
std::optional<LoopStart> PrepareLoop(const Recipe& recipe, const RenderOptions& options, std::string* error);

class LoopStream {
 public:
  // Starts at `firstFrame` of the loop; the frames before it are rendered all the same
  // (the mix at that point depends on them), on the first Read.
  LoopStream(std::shared_ptr<const Recipe> recipe, std::shared_ptr<const LoopStart> start, size_t firstFrame = 0);
  ~LoopStream();
  LoopStream(const LoopStream&) = delete;
  LoopStream& operator=(const LoopStream&) = delete;

  // Up to `frames` next frames of the loop into `out`, interleaved, as Render gives them;
  // fewer only at the loop's end, 0 after it.
  size_t Read(float* out, size_t frames);

 private:
  void Render(size_t frames);

  std::shared_ptr<const Recipe> recipe_;
  std::shared_ptr<const LoopStart> start_;
  std::unique_ptr<MixRenderer> mix_;
  size_t firstFrame_;
  std::vector<float> left_, right_;
};

}  // namespace engine::synth
