#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::wav {

// RIFF/WAVE reading and writing for AudioClip.
std::vector<uint8_t> Encode(const AudioClip& clip);
ClipLoad Decode(std::string name, std::span<const uint8_t> bytes);
bool LooksLikeWav(std::span<const uint8_t> bytes);

}  // namespace engine::wav
