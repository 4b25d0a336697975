#include "engine/synth/oscillator.h"

#include <algorithm>

namespace engine::synth {

namespace {

// The residual of a band-limited step, `t` being the phase just past (or before) a jump.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

float SineOfCycles(float phase) {
  constexpr float kTwoPi = 6.28318530718f;
  constexpr float kHalfPi = 1.57079632679f;
  constexpr float kPi = 3.14159265359f;
  // sin(2*pi*p) = -sin(x) with x = 2*pi*(p - 0.5) in [-pi, pi); fold into [-pi/2, pi/2].
  float x = kTwoPi * (WrapPhase(phase) - 0.5f);
  if (x > kHalfPi) x = kPi - x;
  if (x < -kHalfPi) x = -kPi - x;
  float x2 = x * x;
  float s = x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f)))));
  return -s;
}

float Oscillator::Next(float increment, float pulseWidth, float phaseOffset) {
  float t = phase_;
  float dt = increment;
  float out = 0.0f;
  switch (wave_) {
    case Wave::Sine:
      out = SineOfCycles(t + phaseOffset);
      break;
    case Wave::Saw:
      out = 2.0f * t - 1.0f - PolyBlep(t, dt);
      break;
    case Wave::Square: {
      float pw = std::clamp(pulseWidth, 0.02f, 0.98f);
      out = (t < pw ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(WrapPhase(t + 1.0f - pw), dt);
      out -= 2.0f * pw - 1.0f;  // a narrow pulse is not centred on zero
      break;
    }
    case Wave::Triangle: {
      float u = WrapPhase(t + 0.25f);
      out = 1.0f - 4.0f * std::abs(u - 0.5f);
      break;
    }
    case Wave::Noise:
      out = noise_.Next();
      break;
  }
  phase_ = t + dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return out;
}

}  // namespace engine::synth
