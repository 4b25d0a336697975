#pragma once

#include <cmath>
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
  return w >= 1.0f ? w - 1.0f : w;
}

// The same for phases known to be >= 0, without a comparison, so whole blocks vectorise.
inline float WrapPositivePhase(float phase) { return phase - static_cast<float>(static_cast<int>(phase)); }

// sin(2*pi*phase) for phase >= 0, accurate to a few millionths; far cheaper than std::sin.
inline float SineOfCycles(float phase) {
  constexpr float kTwoPi = 6.28318530718f;
  constexpr float kPi = 3.14159265359f;
  // sin(2*pi*p) = -sin(x) with x = 2*pi*(p - 0.5) in [-pi, pi); fold into [-pi/2, pi/2].
  float x = kTwoPi * (WrapPositivePhase(phase) - 0.5f);
  // min(x, pi - x), then max(x, -pi - x), written with abs so whole blocks vectorise.
  x = 0.5f * kPi - std::abs(x - 0.5f * kPi);
  x = std::abs(x + 0.5f * kPi) - 0.5f * kPi;
  float x2 = x * x;
  return -x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f)))));
}

constexpr int kMaxOscillatorBlock = 64;

// What one block of an oscillator needs; increment (frequency / sample rate, below 0.5)
// and gain move in straight lines across the block.
struct OscillatorBlock {
  int count = 0;
  float increment = 0.0f;
  float incrementStep = 0.0f;
  float gain = 0.0f;
  float gainStep = 0.0f;
  float pulseWidth = 0.5f;
  float fmRatio = 0.0f;  // sine only; 0 = no modulator
  float fmDepth = 0.0f;  // in cycles
};

// One periodic waveform. Square and saw subtract a polynomial step at each jump (polyBLEP)
// so high notes do not fold back into audible aliases.
class Oscillator {
 public:
  Oscillator(Wave wave, float phase, uint32_t noiseSeed) : wave_(wave), phase_(WrapPhase(phase)), noise_(noiseSeed) {}

  // Adds `block.count` (at most kMaxOscillatorBlock) samples to `out`.
  void AddBlock(const OscillatorBlock& block, float* out);

 private:
  Wave wave_;
  float phase_;
  float modulatorPhase_ = 0.0f;
  NoiseSource noise_;
  float scratch_[kMaxOscillatorBlock];
};

}  // namespace engine::synth
