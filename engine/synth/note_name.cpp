/*
 * Turns note names into MIDI numbers, refusing anything malformed or out of range, and MIDI
 * numbers into frequencies in equal temperament.
 */
#include "engine/synth/note_name.h"

#include <charconv>
#include <cmath>

namespace engine::synth {

std::optional<int> ParseNoteName(std::string_view name) {
  static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int note = kPitchClass[name[0] - 'A'];
  size_t pos = 1;
  if (name[pos] == '#') {
    ++note;
    ++pos;
  } else if (name[pos] == 'b') {
    --note;
    ++pos;
  }
  std::string_view digits = name.substr(pos);
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int octave = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // "Bb2" gives 11 - 1 + 3 * 12 = 46 and "C-1" gives 0. "Cb-1" would be -1 and "G#9" 128, so the
  // range check refuses both.
  int midi = (octave + 1) * 12 + note;
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

float MidiToFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

}  // namespace engine::synth
