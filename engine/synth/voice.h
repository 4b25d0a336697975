#pragma once

#include <cstdint>
#include <vector>

#include "engine/synth/recipe.h"

namespace engine::synth {

// Seconds from a note's start until it is silent for good.
double VoiceSeconds(const Instrument& instrument, double gate);

// Renders one note, dry and mono, into `out` (resized to the note's length). The first
// sample is always silent, so a note never starts with a click.
void RenderVoice(const Instrument& instrument, const NoteEvent& note, int sampleRate, uint32_t noiseSeed,
                 std::vector<float>& out);

}  // namespace engine::synth
