/*
 * Renders a note into a mono buffer: oscillators are summed, then filtered, soft-clipped and
 * scaled by the amplitude envelope. RenderVoice makes one oscillator for every pairing of chord
 * frequency and instrument spec, then walks the buffer in blocks. Pitch and gains are evaluated at
 * a block's end and ramped from the value kept from the block before, so the ramps join without
 * steps. Cutoff, pulse width and FM depth are held through a block. The filter keeps state between
 * samples, so blocks must run in order.
 */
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
constexpr int kBlock = 32;
constexpr float kMinIncrement = 1e-6f;  // the oscillators divide by it
constexpr float kMaxIncrement = 0.45f;

// A cutoff curve followed in octaves, so a sweep from 4 kHz to 250 Hz sounds even.
float CutoffAt(const Curve& curve, float t) {
  // The curve must have a point; RenderVoice checks that before filtering.
  const auto& points = curve.points;
  if (points.size() == 1 || t <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i) {
    // The strict test makes t1 greater than t0, so points sharing a time never cause a division by
    // zero.
    if (t < points[i].first) {
      auto [t0, v0] = points[i - 1];
      auto [t1, v1] = points[i];
      float f = (t - t0) / (t1 - t0);
      // Halfway from 4000 to 250 Hz is two of four octaves down, 1000 Hz. The floors of 1 keep the
      // logarithm finite for zero or negative cutoffs.
      return v0 * std::exp2(f * std::log2(std::max(v1, 1.0f) / std::max(v0, 1.0f)));
    }
  }
  return points.back().second;
}

// Returns semitones. The depth grows over 0.15 s once the delay is over: 0.075 s in, a depth of
// 0.5 swings by 0.25.
float VibratoAt(const Vibrato& vibrato, float t) {
  if (vibrato.depth == 0.0f || t < vibrato.delay) return 0.0f;
  float fadeIn = std::min(1.0f, (t - vibrato.delay) / 0.15f);
  return vibrato.depth * fadeIn * SineOfCycles(vibrato.rate * (t - vibrato.delay));
}

struct OscillatorState {
  const OscillatorSpec* setup;
  Oscillator oscillator;
  float frequency;
  float increment = 0.0f;  // at the start of the current block
  float envelope = 0.0f;
};

}  // namespace

double VoiceSeconds(const Instrument& instrument, double gate) {
  return instrument.amp.End(static_cast<float>(gate));
}

void RenderVoice(const Instrument& instrument, const NoteEvent& note, std::span<const float> frequencies,
                 int sampleRate, uint32_t noiseSeed, std::vector<float>& out) {
  const float gate = static_cast<float>(note.gate);
  const float rate = static_cast<float>(sampleRate);
  // Rounded up plus one frame, so half a second at 44100 Hz gives 22051 frames.
  const size_t frames = static_cast<size_t>(std::ceil(VoiceSeconds(instrument, note.gate) * sampleRate)) + 1;
  out.assign(frames, 0.0f);

  std::vector<OscillatorState> oscillators;
  oscillators.reserve(instrument.oscillators.size() * frequencies.size());
  uint32_t seed = noiseSeed;
  for (float frequency : frequencies) {
    for (const OscillatorSpec& setup : instrument.oscillators) {
      // Steps the seed so that each oscillator gets its own, repeatable for the same noiseSeed.
      seed += 7919u;
      oscillators.push_back({&setup, Oscillator(setup.wave, setup.phase, seed), frequency});
    }
  }
  auto incrementAt = [&](const OscillatorState& state, float t) {
    const OscillatorSpec& setup = *state.setup;
    float semitones = instrument.pitch.At(t) + VibratoAt(instrument.vibrato, t) + setup.detuneCents / 100.0f +
                      (setup.pitch.empty() ? 0.0f : setup.pitch.At(t));
    // Twelve semitones double the frequency. Dividing by the rate gives cycles per sample: 440 Hz
    // at 44100 is about 0.00998.
    float hz = state.frequency * setup.ratio * std::exp2(semitones / 12.0f);
    return std::clamp(hz / rate, kMinIncrement, kMaxIncrement);
  };
  auto envelopeAt = [&](const OscillatorSpec& setup, float t) { return setup.hasAmp ? setup.amp.At(t, gate) : 1.0f; };
  for (OscillatorState& state : oscillators) {
    state.increment = incrementAt(state, 0.0f);
    state.envelope = envelopeAt(*state.setup, 0.0f);
  }

  const bool filtered = instrument.filter.mode != FilterMode::None && !instrument.filter.cutoff.empty();
  StateVariableFilter filter(instrument.filter.mode);
  const bool driven = instrument.drive > 0.0f;
  const float driveIn = 1.0f + 4.0f * instrument.drive;
  // Scales a full-scale input back to 1 after clipping, whatever the drive.
  const float driveOut = 1.0f / SoftClip(driveIn);
  const float level = instrument.gain * note.velocity * note.gain;
  float amp = instrument.amp.At(0.0f, gate);

  for (size_t blockStart = 0; blockStart < frames; blockStart += kBlock) {
    // The last block may be shorter: 100 frames run as 32, 32, 32 and 4.
    const size_t count = std::min<size_t>(kBlock, frames - blockStart);
    const float t0 = static_cast<float>(blockStart) / rate;
    const float t1 = static_cast<float>(blockStart + count) / rate;
    const float inv = 1.0f / static_cast<float>(count);
    if (filtered) {
      // Tuned once per block, so the cutoff is read at the block's middle.
      filter.Tune(CutoffAt(instrument.filter.cutoff, 0.5f * (t0 + t1)), instrument.filter.resonance, rate);
    }
    const float ampEnd = instrument.amp.At(t1, gate);
    const float ampStep = (ampEnd - amp) * inv;
    float* dst = out.data() + blockStart;
    for (size_t j = 0; j < count; ++j) dst[j] = 0.0f;

    for (OscillatorState& state : oscillators) {
      const OscillatorSpec& setup = *state.setup;
      const float incEnd = incrementAt(state, t1);
      const float envEnd = envelopeAt(setup, t1);
      OscillatorBlock block;
      block.count = static_cast<int>(count);
      block.increment = state.increment;
      block.incrementStep = (incEnd - state.increment) * inv;
      block.gain = state.envelope * setup.gain;
      block.gainStep = (envEnd - state.envelope) * setup.gain * inv;
      block.pulseWidth = setup.pulseWidth.At(t0);
      if (setup.fmRatio > 0.0f && !setup.fmIndex.empty()) {
        block.fmRatio = setup.fmRatio;
        // Turns the index from radians into cycles.
        block.fmDepth = setup.fmIndex.At(t0) / 6.28318530718f;
      }
      state.oscillator.AddBlock(block, dst);
      state.increment = incEnd;
      state.envelope = envEnd;
    }

    if (filtered) {
      for (size_t j = 0; j < count; ++j) dst[j] = filter.Process(dst[j]);
    }
    if (driven) {
      // Clipped before the envelope is applied, so a fading note keeps its amount of distortion.
      for (size_t j = 0; j < count; ++j) dst[j] = SoftClip(dst[j] * driveIn) * driveOut;
    }
    for (size_t j = 0; j < count; ++j) {
      dst[j] *= amp * level;
      amp += ampStep;
    }
    // Drops the rounding error the repeated additions built up.
    amp = ampEnd;
  }
}

}  // namespace engine::synth
