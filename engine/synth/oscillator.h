#pragma once

#include <cstdint>

#include "engine/synth/recipe.h"

namespace engine::synth {

// Seeded white noise (xorshift32): the same recipe always renders the same samples.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  uint32_t state_;
};

// The fractional part of a phase, in [0, 1).
inline float WrapPhase(float phase) {
  float w = phase - static_cast<float>(static_cast<int>(phase));
  if (w < 0.0f) w += 1.0f;
  if (w >= 1.0f) w -= 1.0f;
  return w;
}

// sin(2*pi*phase) for any phase, accurate to a few millionths; far cheaper than std::sin.
float SineOfCycles(float phase);

// One periodic waveform. Square and saw subtract a polynomial step at each jump (polyBLEP)
// so high notes do not fold back into audible aliases.
class Oscillator {
 public:
  Oscillator(Wave wave, float phase, uint32_t noiseSeed) : wave_(wave), phase_(WrapPhase(phase)), noise_(noiseSeed) {}

  // `increment` is frequency / sample rate (kept below 0.5); `phaseOffset` is in cycles.
  float Next(float increment, float pulseWidth, float phaseOffset);

 private:
  Wave wave_;
  float phase_;
  NoiseSource noise_;
};

}  // namespace engine::synth
