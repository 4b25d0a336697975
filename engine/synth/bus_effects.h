#pragma once

#include <vector>

#include "engine/synth/recipe.h"

namespace engine::synth {

// Whole-buffer effects for the send buses and the final mix. Each one is linear and
// time-invariant, so a loop's tail can be folded back into its start afterwards.

// Adds the echo of `send` to `left` and `right` (the same buffer for mono). In stereo the
// repeats bounce between the sides.
void AddEcho(const EchoSpec& settings, const std::vector<float>& send, int sampleRate, std::vector<float>& left,
             std::vector<float>* right);

// Adds a small room (parallel damped combs into allpasses) of `send`; in stereo each side
// has its own allpasses.
void AddReverb(const ReverbSpec& settings, const std::vector<float>& send, int sampleRate, std::vector<float>& left,
               std::vector<float>* right);

// Seconds until the echo or the reverb of a sound has fallen by 60 dB.
double EchoTailSeconds(const EchoSpec& settings);
double ReverbTailSeconds(const ReverbSpec& settings);

// Removes any constant offset (a gentle high-pass at a few hertz).
void RemoveDc(std::vector<float>& channel, int sampleRate);

// Smooth saturation, ~x for small x, approaching +-1.
inline float SoftClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace engine::synth
