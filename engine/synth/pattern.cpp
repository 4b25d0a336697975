/*
 * Reads a pattern's text word by word into notes placed on a grid of steps. Each word but a bar
 * mark takes one step; a note word adds a PatternNote, and "-" lengthens the last one. The first
 * bad word ends the parse with its step number in the error. Notes therefore come out in rising
 * step order, which the music parser relies on.
 */
#include "engine/synth/pattern.h"

#include "engine/synth/note_name.h"

namespace engine::synth {

namespace {

constexpr float kPlain = 0.8f;
constexpr float kAccent = 1.0f;
constexpr float kSoft = 0.5f;
// Real chords have three or four notes; every note of a chord is a voice to render.
constexpr size_t kMaxChordNotes = 8;
// More steps than the longest loop can hold (512 bars of 16 beats of 16 steps).
constexpr int kMaxSteps = 512 * 16 * 16;

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::optional<Pattern> ParsePattern(std::string_view text, std::string* error) {
  Pattern pattern;
  bool holding = false;  // whether "-" may extend the last note
  int index = 0;
  for (std::string_view word : SplitWords(text)) {
    ++index;
    auto fail = [&](const std::string& reason) {
      if (error != nullptr) *error = "step " + std::to_string(index) + " '" + std::string(word) + "': " + reason;
      return std::nullopt;
    };
    if (word == "|") {
      // Bar marks are not counted, so the number in an error is that of the step.
      --index;
      continue;
    }
    if (pattern.steps == kMaxSteps) return fail("more than " + std::to_string(kMaxSteps) + " steps");
    int step = pattern.steps++;
    if (word == ".") {
      // A rest ends the note, so "C4 . -" is refused.
      holding = false;
      continue;
    }
    if (word == "-") {
      if (!holding) return fail("holds nothing (no note before it)");
      ++pattern.notes.back().length;
      continue;
    }
    PatternNote note;
    note.step = step;
    std::string_view body = word;
    // SplitWords yields no empty word, so back() is valid. A lone "!" leaves an empty body, which
    // ParseNoteName refuses.
    if (body.back() == '!') {
      note.velocity = kAccent;
      body.remove_suffix(1);
    } else if (body.back() == '_') {
      note.velocity = kSoft;
      body.remove_suffix(1);
    } else {
      note.velocity = kPlain;
    }
    if (body != "x") {
      size_t start = 0;
      // The <= matters for a trailing plus: "C4+" leaves an empty last name, which fails instead
      // of being ignored.
      while (start <= body.size()) {
        size_t plus = body.find('+', start);
        std::string_view name = body.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        std::optional<int> midi = ParseNoteName(name);
        if (!midi) return fail("bad note name '" + std::string(name) + "' (expected e.g. C4, F#3, Bb2, or x, ., -)");
        if (note.midiNotes.size() == kMaxChordNotes)
          return fail("a chord of more than " + std::to_string(kMaxChordNotes) + " notes");
        note.midiNotes.push_back(*midi);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
      }
    }
    pattern.notes.push_back(std::move(note));
    holding = true;
  }
  // Text made of bar marks alone ends up here too. Refusing it guarantees each pattern has at
  // least one step.
  if (pattern.steps == 0) {
    if (error != nullptr) *error = "has no steps";
    return std::nullopt;
  }
  return pattern;
}

}  // namespace engine::synth
