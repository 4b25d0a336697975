#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Far-out coordinates share the edge cells; the clamp keeps the mapping monotonic, which
// is all the pair test below relies on.
constexpr double kCellLimit = 1 << 30;

int32_t CellOf(float coordinate, double cell) {
  return static_cast<int32_t>(std::clamp(std::floor(coordinate / cell), -kCellLimit, kCellLimit));
}

uint64_t BucketOf(int32_t x, int32_t y, uint64_t mask) {
  uint64_t h = static_cast<uint32_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(y) * 0xC2B2AE3D27D4EB4Full;
  return (h ^ (h >> 29)) & mask;
}

bool Pairs(const GridBody& a, const GridBody& b) {
  return a.group != b.group && a.bounds.Touches(b.bounds) && Overlap(a.shape, b.shape);
}

uint64_t Key(uint32_t i, uint32_t j) { return static_cast<uint64_t>(std::min(i, j)) << 32 | std::max(i, j); }

}  // namespace

void UniformGrid::FindPairs(const std::vector<GridBody>& bodies, float cellSize, std::vector<uint64_t>& pairs) {
  pairs.clear();
  entries_.clear();
  large_.clear();
  const double cell = std::max(static_cast<double>(cellSize), 1e-6);
  const uint32_t n = static_cast<uint32_t>(bodies.size());

  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& box = bodies[i].bounds;
    const int32_t x0 = CellOf(box.min.x, cell), x1 = CellOf(box.max.x, cell);
    const int32_t y0 = CellOf(box.min.y, cell), y1 = CellOf(box.max.y, cell);
    if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > kMaxCellsPerBody) {
      large_.push_back(i);
      continue;
    }
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) entries_.push_back({i, x, y});
  }

  // Counting sort of the entries by bucket; within a bucket they stay in body order.
  size_t buckets = 64;
  while (buckets < 2 * entries_.size()) buckets *= 2;
  const uint64_t mask = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (const Entry& e : entries_) ++bucketStart_[BucketOf(e.x, e.y, mask) + 1];
  for (size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  sorted_.resize(entries_.size());
  // Filling advances each bucket's start to its end; shifting by one restores the starts.
  for (const Entry& e : entries_) sorted_[bucketStart_[BucketOf(e.x, e.y, mask)]++] = e;
  for (size_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;

  for (size_t b = 0; b < buckets; ++b) {
    for (uint32_t p = bucketStart_[b], end = bucketStart_[b + 1]; p < end; ++p) {
      const Entry& first = sorted_[p];
      const GridBody& a = bodies[first.body];
      for (uint32_t q = p + 1; q < end; ++q) {
        const Entry& second = sorted_[q];
        // Several cells may share a bucket.
        if (second.x != first.x || second.y != first.y) continue;
        const GridBody& other = bodies[second.body];
        // A pair sharing several cells is taken only in the cell holding the low corner of
        // the two bounds' intersection.
        if (CellOf(std::max(a.bounds.min.x, other.bounds.min.x), cell) != first.x ||
            CellOf(std::max(a.bounds.min.y, other.bounds.min.y), cell) != first.y)
          continue;
        if (Pairs(a, other)) pairs.push_back(Key(first.body, second.body));
      }
    }
  }

  for (size_t k = 0; k < large_.size(); ++k) {
    const uint32_t i = large_[k];
    for (uint32_t j = 0; j < n; ++j) {
      // Large against large once per pair.
      if (j == i || (std::binary_search(large_.begin(), large_.end(), j) && j < i)) continue;
      if (Pairs(bodies[i], bodies[j])) pairs.push_back(Key(i, j));
    }
  }
  std::sort(pairs.begin(), pairs.end());
}

}  // namespace engine
