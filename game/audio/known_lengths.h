#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zindra {

// The length of each of the game's own sound recipes, as the game plays it, found when the
// game is built (tools/sound_lengths renders every effect once): a run without a sound
// device then knows how long every sound lasts without rendering any. A recipe is known by
// the fingerprint of its text, so an edited one is simply not known until the next build.
struct KnownLength {
  uint64_t fingerprint;
  int sampleRate;
  int channels;
  size_t frames;  // an effect's whole length; a track's loop
  bool music;
};

// The table the build made.
std::span<const KnownLength> BuiltLengths();

std::optional<KnownLength> FindKnownLength(std::string_view recipeText, int sampleRate);

}  // namespace zindra
