#pragma once

#include <cstddef>
#include <vector>

#include "engine/synth/recipe.h"

namespace engine::synth {

// The effects of the send buses and the final mix. Each one is linear and time-invariant,
// so a loop's tail can be folded back into its start afterwards. Each keeps its state from
// one call to the next: a sound processed block after block gets the samples of one pass
// over the whole of it.

// Adds the echo of a send to the left and right mix (left only for mono). In stereo the
// repeats bounce between the sides.
class Echo {
 public:
  // `totalFrames`: the length of the whole sound; an echo that would not repeat within it
  // stays silent.
  Echo(const EchoSpec& settings, int sampleRate, size_t totalFrames);
  void Add(const float* send, size_t count, float* left, float* right);

 private:
  size_t delay_;
  float feedback_, damping_, level_;
  bool silent_;
  // The last `delay_` frames of the send and of both repeats, by frame number modulo the
  // delay; `slot_` is the current frame's, holding the frame one delay back until it is
  // overwritten. Nothing repeats during the first delay.
  std::vector<float> send_, left_, right_;
  size_t slot_ = 0;
  bool repeating_ = false;
  float toneL_ = 0.0f, toneR_ = 0.0f;
};

// Adds a small room (parallel damped combs into allpasses) of a send; in stereo each side
// has its own allpasses.
class Reverb {
 public:
  Reverb(const ReverbSpec& settings, int sampleRate);
  void Add(const float* send, size_t count, float* left, float* right);

 private:
  class Comb {
   public:
    Comb(int length, float feedback, float damping);
    float Process(float in);

   private:
    std::vector<float> buffer_;
    size_t index_ = 0;
    float filtered_ = 0.0f;
    float feedback_;
    float damping_;
  };
  class Allpass {
   public:
    explicit Allpass(int length);
    float Process(float in);

   private:
    std::vector<float> buffer_;
    size_t index_ = 0;
  };
  std::vector<Comb> combs_;
  std::vector<Allpass> allpassL_, allpassR_;
  float inputGain_, level_;
};

// Removes any constant offset (a gentle high-pass at a few hertz) of one channel.
class DcBlocker {
 public:
  explicit DcBlocker(int sampleRate);
  void Process(float* channel, size_t count);

 private:
  float pole_;
  float previousIn_ = 0.0f, previousOut_ = 0.0f;
};

// Seconds until the echo or the reverb of a sound has fallen by 60 dB.
double EchoTailSeconds(const EchoSpec& settings);
double ReverbTailSeconds(const ReverbSpec& settings);

// Smooth saturation, ~x for small x, approaching +-1.
inline float SoftClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace engine::synth
