#pragma once

#include <array>
#include <cstddef>

namespace zindra::ItemDrop {

// The chance of each drop index by the number of paths: one path favours the pause, more
// paths the bomb, backward and colour kinds; the last index (the rain) is rare throughout.
inline constexpr size_t kWeightCount = 6;
std::array<float, kWeightCount> Weights(int numPaths);

// Which of the `kinds` registered item kinds drops: an index drawn by the weights of the
// first kinds there are (never past the last kind, nor past the weights); -1 with no kinds.
int ChooseKind(int numPaths, size_t kinds);

}  // namespace zindra::ItemDrop
