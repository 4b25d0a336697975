#pragma once

#include <filesystem>

#include "engine/core/math.h"

namespace zindra {

// Where things sit on the level map, in design pixels of its scrolled content: x from
// the content's left edge (720 across), y up from its bottom. The trail winds from side
// to side and climbs one step per level, so the route reads like a walk uphill.
namespace MapLayout {
inline constexpr float kWidth = 720;
inline constexpr float kFirstStoneY = 230;
inline constexpr float kStoneSpacing = 176;
// Room above the last stone for the hills and the sky.
inline constexpr float kTopRoom = 640;
inline constexpr float kStoneSize = 124;

// The trail's centre line at height y.
float TrailX(float y);
// Level `level` (from 1) on the trail.
engine::Vec2 StonePosition(int level);
// The content's height for `levelCount` stones, never below `viewHeight`.
float ContentHeight(int levelCount, float viewHeight);
}  // namespace MapLayout

// Levels on the map: Level_1, Level_2, ... as long as the files follow each other
// without a gap.
int CountLevelFiles(const std::filesystem::path& levelsDir);

// The map's vertical scroll position at creation, in content pixels: the button at
// height y sits 0.6 of the view's half-height H above the view's bottom, unless the
// content (of height C) would leave the view at either end.
float MapScrollPosition(float halfViewHeight, float contentHeight, float buttonY);

}  // namespace zindra
