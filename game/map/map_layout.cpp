/*
 * Turns level numbers into places on the trail, and a button's height into a scroll offset for the
 * content.
 */
#include "game/map/map_layout.h"

#include <algorithm>
#include <cmath>

#include "game/core/level_loader.h"

namespace zindra {

namespace MapLayout {

// Two waves of different length, so the bends never repeat exactly.
float TrailX(float y) {
  // `s` counts steps from the first stone. The waves add at most 204 to either side, so x stays
  // within 156 to 564.
  const float s = (y - kFirstStoneY) / kStoneSpacing;
  return kWidth / 2 + 178 * std::sin(s * 0.82f) + 26 * std::sin(s * 2.1f + 0.7f);
}

engine::Vec2 StonePosition(int level) {
  const float y = kFirstStoneY + static_cast<float>(level - 1) * kStoneSpacing;
  return {TrailX(y), y};
}

float ContentHeight(int levelCount, float viewHeight) {
  const float needed = StonePosition(std::max(levelCount, 1)).y + kTopRoom;
  return std::max(needed, viewHeight);
}

}  // namespace MapLayout

int CountLevelFiles(const std::filesystem::path& levelsDir) {
  int count = 0;
  while (LevelInstalled(count + 1, levelsDir)) ++count;
  return count;
}

float MapScrollPosition(float halfViewHeight, float contentHeight, float buttonY) {
  const float h = halfViewHeight, c = contentHeight, y = buttonY;
  // With h 640 and c 4214, a button at 2000 gives -1616, one at 3574 stops at the top end with
  // -2934, and one at 230 stops at 0.
  if (y - 0.6f * h > c - 2 * h) return 2 * h - c;
  return std::min(0.6f * h - y, 0.0f);
}

}  // namespace zindra
