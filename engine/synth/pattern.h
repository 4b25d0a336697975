#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

// One note (or chord, or drum hit) of a pattern, in steps.
struct PatternNote {
  int step = 0;
  int length = 1;
  std::vector<int> midiNotes;  // empty for a drum hit, which sounds at the instrument's pitch
  float velocity = 0.8f;
};

struct Pattern {
  int steps = 0;
  std::vector<PatternNote> notes;
};

// Whitespace-separated steps: a note ("C4"), a chord ("C4+E4+G4"), a hit ("x"), a rest
// ("."), or "-" to hold the previous note one step longer. A trailing "!" accents a note
// or hit, a trailing "_" softens it. "|" marks bars for the reader and is skipped.
std::optional<Pattern> ParsePattern(std::string_view text, std::string* error);

}  // namespace engine::synth
