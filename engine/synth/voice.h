#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/synth/recipe.h"

namespace engine::synth {

// Seconds from a note's start until it is silent for good.
double VoiceSeconds(const Instrument& instrument, double gate);

// Renders one note, dry and mono, into `out` (resized to the note's length). The first
// sample is always silent, so a note never starts with a click. A chord is one voice: its
// `frequencies` share the filter, the drive and the envelope (`note.frequency` is unused).
void RenderVoice(const Instrument& instrument, const NoteEvent& note, std::span<const float> frequencies,
                 int sampleRate, uint32_t noiseSeed, std::vector<float>& out);

}  // namespace engine::synth
