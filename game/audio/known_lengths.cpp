/*
 * Finds a recipe's measured length by its fingerprint and sample rate together, since a frame
 * count holds for one rate only; a recipe that was not measured gives nullopt, not an error.
 */
#include "game/audio/known_lengths.h"

#include <algorithm>

#include "engine/synth/synth.h"

namespace zindra {

std::optional<KnownLength> FindKnownLength(std::string_view recipeText, int sampleRate) {
  const uint64_t fingerprint = engine::synth::RecipeFingerprint(recipeText);
  const std::span<const KnownLength> table = BuiltLengths();
  auto it = std::find_if(table.begin(), table.end(), [&](const KnownLength& known) {
    return known.fingerprint == fingerprint && known.sampleRate == sampleRate;
  });
  if (it == table.end()) return std::nullopt;
  return *it;
}

}  // namespace zindra
