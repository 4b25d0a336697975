#pragma once

#include "engine/synth/recipe.h"

namespace engine::synth {

// A state-variable filter in trapezoidal form: stays stable while its cutoff moves every
// block, which a direct-form biquad does not.
class StateVariableFilter {
 public:
  explicit StateVariableFilter(FilterMode mode) : mode_(mode) {}

  // Cutoff is clamped below Nyquist; resonance 0..1.
  void Tune(float cutoffHz, float resonance, float sampleRate);

  float Process(float in) {
    float v3 = in - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
      case FilterMode::LowPass: return v2;
      case FilterMode::HighPass: return in - k_ * v1 - v2;
      case FilterMode::BandPass: return k_ * v1;  // unity gain at the centre
      case FilterMode::None: break;
    }
    return in;
  }

 private:
  FilterMode mode_;
  float ic1_ = 0.0f, ic2_ = 0.0f;
  float a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f, k_ = 2.0f;
};

}  // namespace engine::synth
