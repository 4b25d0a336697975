#pragma once

#include <optional>
#include <string_view>

namespace engine::synth {

// "C4", "F#3", "Bb2", "C-1" .. "G9" as a MIDI note number (A4 = 69); nothing for anything
// else. Letters are upper case so "b" always means flat.
std::optional<int> ParseNoteName(std::string_view name);

float MidiToFrequency(float midiNote);

}  // namespace engine::synth
