/*
 * Works out the value of a curve or an envelope at a given time, with no state kept between calls,
 * so times may be asked for in any order.
 */
#include <algorithm>
#include <cmath>

#include "engine/synth/recipe.h"

namespace engine::synth {

namespace {

// 1 at the start of a fall, 0 at its end, bending like an exponential fade.
float FallShape(float progress) {
  constexpr float kBend = 4.5f;
  static const float kFloor = std::exp(-kBend);
  float p = std::clamp(progress, 0.0f, 1.0f);
  // Without subtracting the floor, the fall would end at about 0.011 and click to silence.
  return (std::exp(-kBend * p) - kFloor) / (1.0f - kFloor);
}

}  // namespace

float Curve::At(float seconds) const {
  if (points.empty()) return 0.0f;
  if (seconds <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto& [t1, v1] = points[i];
    if (seconds < t1) {
      const auto& [t0, v0] = points[i - 1];
      float span = t1 - t0;
      return span > 0.0f ? v0 + (v1 - v0) * (seconds - t0) / span : v1;
    }
  }
  return points.back().second;
}

float Adsr::At(float seconds, float gate) const {
  auto held = [this](float t) {
    if (t < attack) return t / attack;
    if (t < attack + decay) return sustain + (1.0f - sustain) * FallShape((t - attack) / decay);
    return sustain;
  };
  if (seconds < 0.0f) return 0.0f;
  if (seconds < gate) return held(seconds);
  if (release <= 0.0f) return 0.0f;
  // Falls from the level reached at the gate: released halfway through the attack, it starts from
  // 0.5.
  return held(gate) * FallShape((seconds - gate) / release);
}

float Adsr::End(float gate) const {
  float released = gate + release;
  // With no sustain, the sound ends with the decay even if the gate is longer.
  if (sustain <= 0.0f) return std::min(released, attack + decay);
  return released;
}

}  // namespace engine::synth
