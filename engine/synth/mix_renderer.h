#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/synth/bus_effects.h"
#include "engine/synth/recipe.h"
#include "engine/synth/synth.h"

namespace engine::synth {

// A recipe's mix before a loop is folded and the level is set: every note, the echo and
// the reverb, with the DC removed, made block after block from the first frame on. The
// notes are rendered in stretches of a couple of seconds, each into buffers of its own,
// and added up in order; the filters and buses carry their state from block to block, so
// any split into blocks gives the samples of one pass over the whole.
class MixRenderer {
 public:
  // `recipe` must outlive the renderer.
  MixRenderer(const Recipe& recipe, const RenderPlan& plan);

  // Renders every stretch of notes now, side by side on up to `threads` threads. Without
  // it each stretch is rendered when a block first needs it; either way a stretch is let
  // go after the last block it reaches.
  void RenderAllNotes(unsigned threads);
  // The next `count` frames into `left` and, in stereo, `right` (null for mono).
  void Next(size_t count, float* left, float* right);

  size_t position() const { return position_; }

 private:
  // Notes struck together on one instrument, alike but for pitch: one chord, one filter
  // and one envelope instead of one per note.
  struct Strike {
    size_t firstNote = 0, lastNote = 0;
    size_t startFrame = 0, endFrame = 0;
  };
  // The dry mix and the echo and reverb sends of the strikes starting in one stretch of
  // time, from frame `offset` on.
  struct Stretch {
    size_t first = 0, last = 0;  // the strikes
    size_t offset = 0;
    size_t frames = 0;
    bool rendered = false;
    bool done = false;  // every block it reaches has had it
    std::vector<float> left, right, echo, reverb;
  };
  void RenderStretch(Stretch& stretch) const;

  const Recipe& recipe_;
  RenderPlan plan_;
  bool stereo_;
  std::vector<Strike> strikes_;
  std::vector<Stretch> stretches_;
  size_t firstLive_ = 0;    // stretches before it are done
  size_t nextStretch_ = 0;  // stretches from it on start after the last block
  std::optional<Echo> echo_;
  std::optional<Reverb> reverb_;
  DcBlocker dcLeft_, dcRight_;
  std::vector<float> echoSend_, reverbSend_;
  size_t position_ = 0;
};

// What the mix is multiplied by for the recipe's peak level, its loudest sample being `peak`.
inline float LevelScale(const Recipe& recipe, float peak) {
  return peak > 0.0f ? std::pow(10.0f, recipe.peakDb / 20.0f) / peak : 0.0f;
}

}  // namespace engine::synth
