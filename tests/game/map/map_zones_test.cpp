/*
 * Checks how the map's land is divided into zones that follow the level ranges. OfLevel gives the
 * zone of a level, while At gives the mix of two zones at a height on the map. At a stone the mix
 * must be that level's zone alone, and in the gap between two ranges it must pass gradually from
 * the lower zone to the upper one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map/map_layout.h"
#include "game/map/map_zones.h"
#include "game/progress/level_ranges.h"

namespace zindra {
namespace {

// The cases take both ends of each range, such as 12 and 13, where being off by one would show.
// Levels past 60 stay in the last zone.
TEST(MapZones, EachStoneStandsWhollyInTheZoneOfItsLevelRange) {
  struct Case {
    int level, zone;
  };
  const std::vector<Case> cases = {{1, 0},  {12, 0}, {13, 1}, {24, 1}, {25, 2}, {36, 2},
                                   {37, 3}, {48, 3}, {49, 4}, {60, 4}, {61, 4}, {200, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(MapZones::OfLevel(c.level), c.zone);
    const MapZoneMix at = MapZones::At(MapLayout::StonePosition(c.level).y);
    EXPECT_EQ(at.lower, c.zone);
    EXPECT_EQ(at.upper, c.zone);
    EXPECT_FLOAT_EQ(at.blend, 0) << "the stone's own zone, untouched by the next";
  }
  EXPECT_EQ(MapZones::OfLevel(0), 0) << "below the first range: the first zone";
}

// Between the last stone of one range and the first of the next the land turns gradually,
// halfway at the middle of the gap.
TEST(MapZones, TwoRangesBlendInTheGapBetweenTheirStones) {
  // Starts at 1, because a boundary needs a zone below it. For zone 1 the first level is 13, so
  // the gap runs from stone 12 to stone 13.
  for (int zone = 1; zone < LevelRanges::kCount; ++zone) {
    SCOPED_TRACE("zone " + std::to_string(zone));
    const int first = LevelRanges::kFirstLevels[static_cast<size_t>(zone)];
    const float below = MapLayout::StonePosition(first - 1).y, above = MapLayout::StonePosition(first).y;
    const float boundary = MapZones::Boundary(zone);
    EXPECT_FLOAT_EQ(boundary, (below + above) / 2);

    const MapZoneMix middle = MapZones::At(boundary);
    EXPECT_EQ(middle.lower, zone - 1);
    EXPECT_EQ(middle.upper, zone);
    EXPECT_FLOAT_EQ(middle.blend, 0.5f);

    float last = 0;
    // Stays 20 units clear of both stones, since the blend is 0 at the stones themselves and the
    // strict limits below would fail there.
    for (float y = below + 20; y < above - 20; y += 10) {
      const MapZoneMix mix = MapZones::At(y);
      ASSERT_EQ(mix.lower, zone - 1) << "at " << y;
      ASSERT_EQ(mix.upper, zone) << "at " << y;
      EXPECT_GT(mix.blend, 0) << "no hard line: already turning at " << y;
      EXPECT_LT(mix.blend, 1) << "no hard line: still turning at " << y;
      EXPECT_GE(mix.blend, last) << "the upper zone only grows going up, at " << y;
      // Carries the blend to the next step, 10 units higher, where it may stay equal but must not
      // drop.
      last = mix.blend;
    }
  }
}

}  // namespace
}  // namespace zindra
