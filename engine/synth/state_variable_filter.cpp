#include "engine/synth/state_variable_filter.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

void StateVariableFilter::Tune(float cutoffHz, float resonance, float sampleRate) {
  float cutoff = std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f);
  float g = std::tan(3.14159265f * cutoff / sampleRate);
  // k = 1/Q: 2 is a gentle slope, near 0 a sharp peak at the cutoff.
  k_ = 2.0f - 1.95f * std::clamp(resonance, 0.0f, 1.0f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace engine::synth
