/*
 * Maps the number of paths to drop weights and draws an item index from them.
 */
#include "game/level/items/item_drop.h"

#include <algorithm>
#include <span>

#include "game/progress/c_utils.h"

namespace zindra::ItemDrop {

std::array<float, kWeightCount> Weights(int numPaths) {
  if (numPaths == 1) return {60, 90, 90, 100, 90, 20};
  if (numPaths >= 2) return {100, 100, 100, 10, 100, 20};
  return {100, 100, 100, 20, 100, 20};
}

int ChooseKind(int numPaths, size_t kinds) {
  const std::array<float, kWeightCount> weights = Weights(numPaths);
  const size_t n = std::min(kinds, kWeightCount);
  // Cutting the weights keeps their proportions: one path and three kinds leave 60, 90 and 90.
  if (n == 0) return -1;
  return CUtils::ChooseRandomWithProbs(std::span<const float>(weights.data(), n));
}

}  // namespace zindra::ItemDrop
