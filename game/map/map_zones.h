#pragma once

namespace zindra {

// The map's landscape by height: the stones of each level range stand in a zone of their
// own (the lake and its shore garden, the flower garden, the lantern groves, the pine wood,
// the high meadow), and the land turns from one zone into the next in the gap between the
// last stone of a range and the first of the next, never at a hard line.
struct MapZoneMix {
  int lower = 0, upper = 0;
  // How far the land has turned from `lower` to `upper`: 0 all lower, 1 all upper.
  float blend = 0;
};

namespace MapZones {
// The zone of a level's stone: its level range. Levels past the last range stay in its zone.
int OfLevel(int level);
// The zones at height y of the map's content (design pixels up from its bottom).
MapZoneMix At(float y);
// Where the zones of ranges `zone - 1` and `zone` meet: halfway between their stones.
float Boundary(int zone);
}  // namespace MapZones

}  // namespace zindra
