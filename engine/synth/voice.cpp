#include "engine/synth/voice.h"

#include <algorithm>
#include <cmath>

#include "engine/synth/bus_effects.h"
#include "engine/synth/oscillator.h"
#include "engine/synth/state_variable_filter.h"

namespace engine::synth {

namespace {

// Modulation (pitch, envelopes, cutoff) is computed at the edges of short blocks and
// ramped in between: smooth to the ear and far cheaper than per-sample.
constexpr int kBlock = 16;
constexpr float kMaxIncrement = 0.45f;

// A cutoff curve followed in octaves, so a sweep from 4 kHz to 250 Hz sounds even.
float CutoffAt(const Curve& curve, float t) {
  const auto& points = curve.points;
  if (points.size() == 1 || t <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i) {
    if (t < points[i].first) {
      auto [t0, v0] = points[i - 1];
      auto [t1, v1] = points[i];
      float f = (t - t0) / (t1 - t0);
      return v0 * std::exp2(f * std::log2(std::max(v1, 1.0f) / std::max(v0, 1.0f)));
    }
  }
  return points.back().second;
}

float VibratoAt(const Vibrato& vibrato, float t) {
  if (vibrato.depth == 0.0f || t < vibrato.delay) return 0.0f;
  float fadeIn = std::min(1.0f, (t - vibrato.delay) / 0.15f);
  return vibrato.depth * fadeIn * SineOfCycles(vibrato.rate * (t - vibrato.delay));
}

struct OscillatorState {
  const OscillatorSpec* spec;
  Oscillator oscillator;
  float modulatorPhase = 0.0f;
  float increment = 0.0f;  // at the start of the current block
  float envelope = 0.0f;
};

}  // namespace

double VoiceSeconds(const Instrument& instrument, double gate) {
  return instrument.amp.End(static_cast<float>(gate));
}

void RenderVoice(const Instrument& instrument, const NoteEvent& note, int sampleRate, uint32_t noiseSeed,
                 std::vector<float>& out) {
  const float gate = static_cast<float>(note.gate);
  const float rate = static_cast<float>(sampleRate);
  const size_t frames = static_cast<size_t>(std::ceil(VoiceSeconds(instrument, note.gate) * sampleRate)) + 1;
  out.assign(frames, 0.0f);

  std::vector<OscillatorState> oscillators;
  oscillators.reserve(instrument.oscillators.size());
  for (size_t i = 0; i < instrument.oscillators.size(); ++i) {
    const OscillatorSpec& spec = instrument.oscillators[i];
    oscillators.push_back({&spec, Oscillator(spec.wave, spec.phase, noiseSeed + static_cast<uint32_t>(i) * 7919u)});
  }
  auto incrementAt = [&](const OscillatorSpec& spec, float t) {
    float semitones = instrument.pitch.At(t) + VibratoAt(instrument.vibrato, t) + spec.detuneCents / 100.0f +
                      (spec.pitch.empty() ? 0.0f : spec.pitch.At(t));
    float hz = note.frequency * spec.ratio * std::exp2(semitones / 12.0f);
    return std::clamp(hz / rate, 0.0f, kMaxIncrement);
  };
  auto envelopeAt = [&](const OscillatorSpec& spec, float t) { return spec.hasAmp ? spec.amp.At(t, gate) : 1.0f; };
  for (OscillatorState& state : oscillators) {
    state.increment = incrementAt(*state.spec, 0.0f);
    state.envelope = envelopeAt(*state.spec, 0.0f);
  }

  const bool filtered = instrument.filter.mode != FilterMode::None && !instrument.filter.cutoff.empty();
  StateVariableFilter filter(instrument.filter.mode);
  const bool driven = instrument.drive > 0.0f;
  const float driveIn = 1.0f + 4.0f * instrument.drive;
  const float driveOut = 1.0f / SoftClip(driveIn);
  const float level = instrument.gain * note.velocity * note.gain;
  float amp = instrument.amp.At(0.0f, gate);

  for (size_t blockStart = 0; blockStart < frames; blockStart += kBlock) {
    const size_t count = std::min<size_t>(kBlock, frames - blockStart);
    const float t0 = static_cast<float>(blockStart) / rate;
    const float t1 = static_cast<float>(blockStart + count) / rate;
    const float inv = 1.0f / static_cast<float>(count);
    if (filtered) {
      filter.Tune(CutoffAt(instrument.filter.cutoff, 0.5f * (t0 + t1)), instrument.filter.resonance, rate);
    }
    const float ampEnd = instrument.amp.At(t1, gate);
    const float ampStep = (ampEnd - amp) * inv;
    float* dst = out.data() + blockStart;
    for (size_t j = 0; j < count; ++j) dst[j] = 0.0f;

    for (OscillatorState& state : oscillators) {
      const OscillatorSpec& spec = *state.spec;
      const float incEnd = incrementAt(spec, t1);
      const float incStep = (incEnd - state.increment) * inv;
      const float envEnd = envelopeAt(spec, t1);
      const float envStep = (envEnd - state.envelope) * inv;
      const float pulseWidth = spec.pulseWidth.At(t0);
      const bool fm = spec.fmRatio > 0.0f && !spec.fmIndex.empty();
      const float fmDepth = fm ? spec.fmIndex.At(t0) / 6.28318530718f : 0.0f;
      float inc = state.increment;
      float env = state.envelope;
      for (size_t j = 0; j < count; ++j) {
        float offset = 0.0f;
        if (fm) {
          offset = fmDepth * SineOfCycles(state.modulatorPhase);
          state.modulatorPhase = WrapPhase(state.modulatorPhase + inc * spec.fmRatio);
        }
        dst[j] += state.oscillator.Next(inc, pulseWidth, offset) * spec.gain * env;
        inc += incStep;
        env += envStep;
      }
      state.increment = incEnd;
      state.envelope = envEnd;
    }

    for (size_t j = 0; j < count; ++j) {
      float s = dst[j];
      if (filtered) s = filter.Process(s);
      if (driven) s = SoftClip(s * driveIn) * driveOut;
      dst[j] = s * amp * level;
      amp += ampStep;
    }
    amp = ampEnd;
  }
}

}  // namespace engine::synth
