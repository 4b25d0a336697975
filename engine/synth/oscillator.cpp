#include "engine/synth/oscillator.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {

// The residual of a band-limited step, `t` being the phase just past (or before) a jump:
// -(1 - t/dt)^2 just after it, (1 + (t-1)/dt)^2 just before it, 0 elsewhere. Clamping
// with abs instead of comparing lets whole blocks vectorise.
inline float PositivePart(float v) { return 0.5f * (v + std::abs(v)); }

inline float PolyBlep(float t, float inverseDt) {
  float after = PositivePart(1.0f - t * inverseDt);
  float before = PositivePart(1.0f + (t - 1.0f) * inverseDt);
  return before * before - after * after;
}

// Each sample's phase is computed from the block start rather than from the previous
// sample, so no sample waits for the one before it: with the increment growing by `step`
// per sample, sample i has travelled i*inc + step*i*(i-1)/2 cycles.
struct StepTables {
  float index[kMaxOscillatorBlock + 1];
  float triangle[kMaxOscillatorBlock + 1];
  StepTables() {
    for (int i = 0; i <= kMaxOscillatorBlock; ++i) {
      index[i] = static_cast<float>(i);
      triangle[i] = 0.5f * static_cast<float>(i) * static_cast<float>(i - 1);
    }
  }
};
const StepTables kSteps;

}  // namespace

void Oscillator::AddBlock(const OscillatorBlock& b, float* outSamples) {
  // Nothing else points into the output block; telling the compiler so lets it vectorise.
  float* __restrict out = outSamples;
  const int n = std::clamp(b.count, 0, kMaxOscillatorBlock);
  const float p0 = phase_;
  const float inc = b.increment, incStep = b.incrementStep, gain = b.gain, gainStep = b.gainStep;
  const float* __restrict idx = kSteps.index;
  const float* __restrict tri = kSteps.triangle;
  auto advance = [&](int i) { return idx[i] * inc + tri[i] * incStep; };
  auto increment = [&](int i) { return inc + idx[i] * incStep; };
  auto gainAt = [&](int i) { return gain + idx[i] * gainStep; };
  switch (wave_) {
    case Wave::Sine:
      if (b.fmRatio > 0.0f) {
        const float m0 = modulatorPhase_;
        const float ratio = b.fmRatio;
        const float depth = b.fmDepth;
        for (int i = 0; i < n; ++i) {
          float mod = SineOfCycles(m0 + ratio * advance(i));
          // The offset keeps the modulated phase positive (the depth is at most 8 cycles).
          out[i] += SineOfCycles(16.0f + p0 + advance(i) + depth * mod) * gainAt(i);
        }
        modulatorPhase_ = WrapPhase(m0 + ratio * advance(n));
      } else {
        for (int i = 0; i < n; ++i) out[i] += SineOfCycles(p0 + advance(i)) * gainAt(i);
      }
      break;
    case Wave::Saw:
      for (int i = 0; i < n; ++i) {
        float t = WrapPositivePhase(p0 + advance(i));
        out[i] += (2.0f * t - 1.0f - PolyBlep(t, 1.0f / increment(i))) * gainAt(i);
      }
      break;
    case Wave::Square: {
      const float pw = std::clamp(b.pulseWidth, 0.02f, 0.98f);
      const float dc = 2.0f * pw - 1.0f;  // a narrow pulse is not centred on zero
      for (int i = 0; i < n; ++i) {
        float t = WrapPositivePhase(p0 + advance(i));
        float falling = WrapPositivePhase(t + 1.0f - pw);
        float inverseDt = 1.0f / increment(i);
        float naive = std::copysign(1.0f, pw - t);
        out[i] += (naive + PolyBlep(t, inverseDt) - PolyBlep(falling, inverseDt) - dc) * gainAt(i);
      }
      break;
    }
    case Wave::Triangle:
      for (int i = 0; i < n; ++i) {
        float u = WrapPositivePhase(p0 + advance(i) + 0.25f);
        out[i] += (1.0f - 4.0f * std::abs(u - 0.5f)) * gainAt(i);
      }
      break;
    case Wave::Noise:
      for (int i = 0; i < n; ++i) scratch_[i] = noise_.Next();
      for (int i = 0; i < n; ++i) out[i] += scratch_[i] * gainAt(i);
      break;
  }
  phase_ = WrapPhase(p0 + advance(n));
}

}  // namespace engine::synth
