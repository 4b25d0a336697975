#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider_shape.h"

namespace engine {

// What the broadphase sees of a collider. Bodies with the same group never pair (two
// colliders on one object).
struct GridBody {
  ColliderShape shape;
  Aabb bounds;
  const void* group = nullptr;
};

// Finds overlapping pairs by binning bounds into square cells of an unbounded grid,
// hashed into buckets, so a body parked far away costs nothing extra. A body spanning
// many cells is tested against everyone instead of being binned. Buffers are kept
// between calls: a steady scene allocates nothing per step.
class UniformGrid {
 public:
  // A body covering more cells than this skips the grid.
  static constexpr int64_t kMaxCellsPerBody = 64;

  // Overlapping pairs as (i << 32 | j) with i < j, indices into `bodies`, ascending.
  // Bounds must be finite.
  void FindPairs(const std::vector<GridBody>& bodies, float cellSize, std::vector<uint64_t>& pairs);

 private:
  struct Entry {
    uint32_t body;
    uint32_t bucket;
    int32_t x, y;
  };
  struct LowCell {
    int32_t x, y;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> sorted_;
  std::vector<uint32_t> bucketStart_;
  std::vector<LowCell> lowCell_;
  std::vector<uint64_t> candidates_;
  std::vector<uint32_t> pairCount_;
  std::vector<uint64_t> pairScratch_;
  std::vector<uint32_t> large_;
};

}  // namespace engine
