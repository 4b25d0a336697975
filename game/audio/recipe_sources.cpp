/*
 * Turns recipe text into sample readers when a clip is opened. An effect is rendered whole and
 * read from the finished samples. A track is parsed once and needs a LoopStart: once that is kept,
 * each new reader streams the loop from it, while a source working in steps first hands out a
 * PreparingLoopReader, which makes it during its own reads and stores it for later streams. Open
 * is const, so what it caches sits in mutable or shared members, guarded by mutexes.
 */
#include "game/audio/recipe_sources.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/synth/synth.h"

namespace zindra {

namespace {

namespace synth = engine::synth;

// A whole render, from a given frame on.
class RenderReader : public engine::ClipReader {
 public:
  RenderReader(std::vector<int16_t> samples, int channels, size_t firstFrame)
      : samples_(std::move(samples)), reader_(samples_, channels, firstFrame) {}
  size_t Read(std::span<int16_t> out) override { return reader_.Read(out); }

 private:
  // Must stay declared before reader_: members are initialized in the order of declaration, and
  // reader_ is built from this vector.
  std::vector<int16_t> samples_;
  engine::SampleReader reader_;
};

// A loop stream as 16-bit samples.
class LoopReader : public engine::ClipReader {
 public:
  LoopReader(std::shared_ptr<const synth::Recipe> recipe, std::shared_ptr<const synth::LoopStart> start,
             size_t firstFrame)
      : channels_(static_cast<size_t>(start->channels)), stream_(std::move(recipe), std::move(start), firstFrame) {}
  size_t Read(std::span<int16_t> out) override {
    // Rounded down to whole frames: with 2 channels, room for 7 samples gives 7 / 2 * 2 = 6, and
    // the last one is left untouched.
    scratch_.resize(out.size() / channels_ * channels_);
    const size_t frames = stream_.Read(scratch_.data(), scratch_.size() / channels_);
    std::transform(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(frames * channels_), out.begin(),
                   engine::ToPcm16);
    return frames;
  }

 private:
  // Must stay declared before stream_, so that the channel count is read before the constructor
  // moves the start into the stream.
  size_t channels_;
  synth::LoopStream stream_;
  std::vector<float> scratch_;
};

// Silence while the loop's pass is made, a stretch per read; then the loop from its first
// frame on, as LoopReader plays it.
class PreparingLoopReader : public engine::ClipReader {
 public:
  // A fifth of a second of the track rendered per read keeps a read to a few milliseconds
  // in a browser, which asks for one or two a frame.
  static constexpr size_t kFramesPerRead = 8192;

  PreparingLoopReader(std::shared_ptr<const synth::Recipe> recipe,
                      std::unique_ptr<synth::LoopPreparation> preparation,
                      std::shared_ptr<MusicRecipeSource::Kept> kept, size_t firstFrame)
      : recipe_(std::move(recipe)),
        preparation_(std::move(preparation)),
        kept_(std::move(kept)),
        firstFrame_(firstFrame) {}

  size_t Read(std::span<int16_t> out) override {
    if (playing_) return playing_->Read(out);
    // Reached once Finish has failed: the preparation is gone and no reader took its place, so
    // from then on the stream delivers no frames.
    if (!preparation_) return 0;
    if (preparation_->Advance(kFramesPerRead)) StartPlaying();
    // The read that completes the pass is still silent; the loop is heard from the next read on.
    std::fill(out.begin(), out.end(), int16_t{0});
    return out.size() / static_cast<size_t>(recipe_->channels);
  }

 private:
  void StartPlaying() {
    std::string error;
    std::optional<synth::LoopStart> start = preparation_->Finish(&error);
    preparation_.reset();
    if (!start) {
      engine::Log::Error("music " + recipe_->name + " cannot be played: " + error);
      return;
    }
    auto made = std::make_shared<const synth::LoopStart>(std::move(*start));
    {
      std::lock_guard lock(kept_->mutex);
      // Streams opened before a start was kept each make their own pass. The first to finish is
      // the one kept, and this stream plays from its own result either way.
      if (!kept_->start) kept_->start = made;
    }
    playing_ = std::make_unique<LoopReader>(recipe_, std::move(made), firstFrame_);
  }

  std::shared_ptr<const synth::Recipe> recipe_;
  std::unique_ptr<synth::LoopPreparation> preparation_;
  // Shared ownership lets this reader store its result even if the source that opened it is gone
  // by then.
  std::shared_ptr<MusicRecipeSource::Kept> kept_;
  size_t firstFrame_;
  std::unique_ptr<LoopReader> playing_;
};

}  // namespace

EffectRecipeSource::EffectRecipeSource(std::filesystem::path file, std::string text)
    : file_(std::move(file)), text_(std::move(text)) {}

std::unique_ptr<engine::ClipReader> EffectRecipeSource::Open(size_t firstFrame, std::string* error) const {
  std::optional<synth::Recipe> recipe = synth::ParseRecipeFile(text_, file_, error);
  if (!recipe) return nullptr;
  // It renders on a worker of its own already; the samples do not depend on the threads.
  synth::RenderOptions options;
  options.threads = 1;
  std::optional<synth::Pcm> pcm = synth::Render(*recipe, options, error);
  if (!pcm) return nullptr;
  std::vector<int16_t> samples(pcm->samples.size());
  std::transform(pcm->samples.begin(), pcm->samples.end(), samples.begin(), engine::ToPcm16);
  return std::make_unique<RenderReader>(std::move(samples), pcm->channels, firstFrame);
}

MusicRecipeSource::MusicRecipeSource(std::filesystem::path file, std::string text, bool inSteps)
    : file_(std::move(file)), text_(std::move(text)), inSteps_(inSteps) {}

std::unique_ptr<engine::ClipReader> MusicRecipeSource::Open(size_t firstFrame, std::string* error) const {
  std::shared_ptr<const synth::Recipe> recipe;
  {
    // Held while parsing, so two streams opening at once do not parse twice. The pointer is copied
    // out, which lets this lock go before the longer work below.
    std::lock_guard lock(mutex_);
    if (!recipe_) {
      std::optional<synth::Recipe> parsed = synth::ParseRecipeFile(text_, file_, error);
      if (!parsed) return nullptr;
      recipe_ = std::make_shared<const synth::Recipe>(std::move(*parsed));
    }
    recipe = recipe_;
  }
  // Held through PrepareLoop, so a second opener waits for the pass and then uses its result. In
  // steps, only the start of the preparation happens under this lock; the pass itself runs later
  // in Read, which takes the lock just to store the result.
  std::lock_guard lock(kept_->mutex);
  if (!kept_->start) {
    if (inSteps_) {
      std::unique_ptr<synth::LoopPreparation> preparation = synth::LoopPreparation::Start(*recipe, {}, error);
      if (!preparation) return nullptr;
      return std::make_unique<PreparingLoopReader>(recipe, std::move(preparation), kept_, firstFrame);
    }
    std::optional<synth::LoopStart> start = synth::PrepareLoop(*recipe, {}, error);
    if (!start) return nullptr;
    kept_->start = std::make_shared<const synth::LoopStart>(std::move(*start));
  }
  return std::make_unique<LoopReader>(recipe, kept_->start, firstFrame);
}

}  // namespace zindra
