#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::synth {

// A value that may change over the life of a note: (seconds since the note began, value)
// points joined by straight lines, holding the last value afterwards. One point is a
// constant; no point means "not set".
struct Curve {
  std::vector<std::pair<float, float>> points;

  static Curve Constant(float value) { return Curve{{{0.0f, value}}}; }
  bool empty() const { return points.empty(); }
  float At(float seconds) const;
  float LastTime() const { return points.empty() ? 0.0f : points.back().first; }
};

// Attack rises in a straight line from silence; decay and release fall along a curve that
// sounds like a natural fade yet reaches its target exactly at the given time.
struct Adsr {
  float attack = 0.002f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.03f;

  float At(float seconds, float gate) const;
  // When the note is silent for good, counted from its start.
  float End(float gate) const;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

struct OscillatorSpec {
  Wave wave = Wave::Sine;
  float ratio = 1.0f;         // frequency as a multiple of the note's
  float detuneCents = 0.0f;
  float gain = 1.0f;
  float phase = 0.0f;         // starting phase in cycles
  Curve pulseWidth = Curve::Constant(0.5f);
  Curve pitch;                // extra semitones for this oscillator only
  float fmRatio = 0.0f;       // sine only: a modulator at this multiple of the frequency
  Curve fmIndex;              // its depth in radians
  bool hasAmp = false;        // an envelope of its own, on top of the instrument's
  Adsr amp;
};

struct FilterSpec {
  FilterMode mode = FilterMode::None;
  Curve cutoff;               // Hz, followed in octaves rather than in Hz
  float resonance = 0.0f;     // 0 (none) .. 1 (nearly self-oscillating)
};

struct Vibrato {
  float rate = 0.0f;          // Hz
  float depth = 0.0f;         // semitones
  float delay = 0.0f;         // seconds before it fades in
};

struct Instrument {
  std::string name;
  std::vector<OscillatorSpec> oscillators;
  Adsr amp;
  Curve pitch;                // semitones added to the note over time
  Vibrato vibrato;
  FilterSpec filter;
  float drive = 0.0f;         // 0 = clean; higher saturates
  float gain = 1.0f;
  float pan = 0.0f;           // -1 left .. 1 right
  float echoSend = 1.0f;
  float reverbSend = 1.0f;
  float frequency = 261.63f;  // the pitch of a drum hit ("x" in a pattern)
};

struct NoteEvent {
  int instrument = 0;
  double start = 0.0;         // seconds
  double gate = 0.0;          // seconds the note is held; the release follows
  float frequency = 0.0f;
  float velocity = 1.0f;
  float pan = 0.0f;           // added to the instrument's pan
  float gain = 1.0f;          // the track's gain
};

struct EchoSpec {
  bool enabled = false;
  float time = 0.25f;         // seconds between repeats
  float feedback = 0.35f;
  float level = 0.3f;
  float damping = 0.3f;       // each repeat a little darker
};

struct ReverbSpec {
  bool enabled = false;
  float size = 0.5f;
  float damping = 0.5f;
  float level = 0.2f;
};

enum class RecipeKind { Effect, Music };

// Music timing, kept so callers can tell the loop length and the seam.
struct MusicTiming {
  float bpm = 120.0f;
  int beatsPerBar = 4;
  int bars = 0;
  double LoopSeconds() const { return bars * beatsPerBar * 60.0 / bpm; }
};

struct Recipe {
  std::string name;
  RecipeKind kind = RecipeKind::Effect;
  int channels = 1;
  float peakDb = -3.0f;
  uint32_t seed = 1;
  double duration = 0.0;      // effects: 0 = until the last sound has faded
  MusicTiming timing;         // music only
  std::vector<Instrument> instruments;
  std::vector<NoteEvent> notes;
  EchoSpec echo;
  ReverbSpec reverb;

  bool loops() const { return kind == RecipeKind::Music; }
};

}  // namespace engine::synth
