#include "game/map/map_zones.h"

#include "game/art/paint.h"
#include "game/map/map_layout.h"
#include "game/progress/level_ranges.h"

namespace zindra {

namespace MapZones {

namespace {

// Either side of a boundary the zones blend over a little less than half the gap between
// two stones, so every stone still stands wholly in its own zone.
constexpr float kBlendHalfWidth = 0.45f * MapLayout::kStoneSpacing;

float StoneY(int level) { return MapLayout::kFirstStoneY + static_cast<float>(level - 1) * MapLayout::kStoneSpacing; }

}  // namespace

int OfLevel(int level) { return LevelRanges::RangeOf(level); }

float Boundary(int zone) {
  const int first = LevelRanges::kFirstLevels[static_cast<size_t>(zone)];
  return (StoneY(first - 1) + StoneY(first)) / 2;
}

MapZoneMix At(float y) {
  int zone = 0;
  while (zone + 1 < LevelRanges::kCount && Boundary(zone + 1) - kBlendHalfWidth < y) ++zone;
  // `zone` is the highest zone whose blend has begun below y.
  if (zone == 0) return {};
  const float blend = art::SmoothStep(-kBlendHalfWidth, kBlendHalfWidth, y - Boundary(zone));
  if (blend >= 1) return {zone, zone, 0};
  return {zone - 1, zone, blend};
}

}  // namespace MapZones

}  // namespace zindra
