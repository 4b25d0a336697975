#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/synth/loop_stream.h"
#include "engine/synth/recipe.h"

namespace zindra {

// Where the clips of sound recipes get their samples, when a device first needs them. Both
// keep the recipe's text, so a clip can be made even once its file is gone.

// An effect, rendered whole.
class EffectRecipeSource : public engine::ClipSource {
 public:
  EffectRecipeSource(std::filesystem::path file, std::string text);
  std::unique_ptr<engine::ClipReader> Open(size_t firstFrame, std::string* error) const override;

 private:
  std::filesystem::path file_;
  std::string text_;
};

// A music track, streamed: its loop is rendered through once, the first time it is opened,
// for its level and its folded start; then every stream renders its notes again as it goes.
// Opened where that pass would hold up the frames (`inSteps`: no worker threads to stream
// on), the first stream makes it a stretch per read and plays silence meanwhile, so the
// track starts a moment late instead of the screen stopping.
class MusicRecipeSource : public engine::ClipSource {
 public:
  MusicRecipeSource(std::filesystem::path file, std::string text, bool inSteps);
  std::unique_ptr<engine::ClipReader> Open(size_t firstFrame, std::string* error) const override;

  // What the pass kept, once it has been made; shared with the streams that make it.
  struct Kept {
    std::mutex mutex;
    std::shared_ptr<const engine::synth::LoopStart> start;
  };

 private:
  std::filesystem::path file_;
  std::string text_;
  bool inSteps_;
  mutable std::mutex mutex_;
  mutable std::shared_ptr<const engine::synth::Recipe> recipe_;
  std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};

}  // namespace zindra
