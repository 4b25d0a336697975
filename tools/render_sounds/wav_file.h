#pragma once

#include <filesystem>
#include <string>

#include "engine/synth/synth.h"

// Writes 16-bit PCM WAV (little-endian RIFF).
bool WriteWav(const std::filesystem::path& path, const engine::synth::Pcm& pcm, std::string* error);
