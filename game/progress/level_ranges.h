#pragma once

#include <array>

namespace zindra::LevelRanges {

// The campaign's stretches of twelve levels, by their first level. The game's backdrop and
// the map's landscape change from one to the next, so the player sees how far they have
// come. Levels past the last start stay in the last range.
inline constexpr std::array<int, 5> kFirstLevels = {1, 13, 25, 37, 49};
inline constexpr int kCount = static_cast<int>(kFirstLevels.size());

// The range (from 0) a level belongs to; levels below the first start count as the first.
constexpr int RangeOf(int level) {
  int range = 0;
  while (range + 1 < kCount && kFirstLevels[static_cast<size_t>(range + 1)] <= level) ++range;
  return range;
}

}  // namespace zindra::LevelRanges
