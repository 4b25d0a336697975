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

// The same pass a stretch at a time, for a caller that may not wait for all of it at once
// (a page's only thread); the recipe must outlive it.
class LoopPreparation {
 public:
  // Null, with the reason, where PrepareLoop gives nullopt before rendering.
  static std::unique_ptr<LoopPreparation> Start(const Recipe& recipe, const RenderOptions& options,
                                                std::string* error);
  ~LoopPreparation();
  LoopPreparation(const LoopPreparation&) = delete;
  LoopPreparation& operator=(const LoopPreparation&) = delete;

  // Renders up to `frames` more of the pass; true once all of it is rendered.
  bool Advance(size_t frames);
  bool done() const { return at_ >= plan_.frames; }
  // What the pass keeps, rendering the rest of it first; nullopt, with the reason, when
  // the samples are not numbers. Once only.
  std::optional<LoopStart> Finish(std::string* error);

 private:
  // The loudest sample as Render finds it, and whether every sample was a number.
  struct Peak {
    float peak = 0.0f;
    bool finite = true;
    void Add(float sample);
  };
  LoopPreparation(const Recipe& recipe, RenderPlan plan);

  const Recipe& recipe_;
  RenderPlan plan_;
  bool stereo_;
  size_t headFrames_;
  std::vector<float> headL_, headR_, left_, right_;
  std::unique_ptr<MixRenderer> mix_;
  Peak peak_;
  size_t at_ = 0;
};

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
