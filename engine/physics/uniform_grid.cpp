#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Far-out coordinates share the edge cells. The clamp keeps the mapping monotonic, which
// the pair test below relies on.
constexpr float kCellLimit = 1 << 30;

int32_t CellOf(float coordinate, float inverseCell) {
  float v = std::clamp(coordinate * inverseCell, -kCellLimit, kCellLimit);
  auto i = static_cast<int32_t>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

uint32_t BucketOf(int32_t x, int32_t y, uint32_t mask) {
  uint64_t h = static_cast<uint32_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(y) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<uint32_t>(h ^ (h >> 29)) & mask;
}

bool Pairs(const GridBody& a, const GridBody& b) {
  return a.group != b.group && a.bounds.Touches(b.bounds) && Overlap(a.shape, b.shape);
}

uint64_t Key(uint32_t i, uint32_t j) { return static_cast<uint64_t>(std::min(i, j)) << 32 | std::max(i, j); }

// Stable counting sort of pair keys by one of their halves (both are below n).
void SortByHalf(const std::vector<uint64_t>& in, std::vector<uint64_t>& out, std::vector<uint32_t>& count, size_t n,
                int shift) {
  count.assign(n + 1, 0);
  for (uint64_t k : in) ++count[((k >> shift) & 0xffffffffu) + 1];
  for (size_t i = 0; i < n; ++i) count[i + 1] += count[i];
  out.resize(in.size());
  for (uint64_t k : in) out[count[(k >> shift) & 0xffffffffu]++] = k;
}

}  // namespace

void UniformGrid::FindPairs(const std::vector<GridBody>& bodies, float cellSize, std::vector<uint64_t>& pairs) {
  pairs.clear();
  entries_.clear();
  large_.clear();
  const float inverseCell = 1.0f / std::max(cellSize, 1e-6f);
  const auto n = static_cast<uint32_t>(bodies.size());

  lowCell_.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& box = bodies[i].bounds;
    const int32_t x0 = CellOf(box.min.x, inverseCell), x1 = CellOf(box.max.x, inverseCell);
    const int32_t y0 = CellOf(box.min.y, inverseCell), y1 = CellOf(box.max.y, inverseCell);
    lowCell_[i] = {x0, y0};
    if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > kMaxCellsPerBody) {
      large_.push_back(i);
      continue;
    }
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) entries_.push_back({i, 0, x, y});
  }

  // Counting sort of the entries by bucket; within a bucket they stay in body order. With
  // two buckets an entry (and several entries a cell), cells rarely share one.
  size_t buckets = 64;
  while (buckets < 2 * entries_.size()) buckets *= 2;
  const auto mask = static_cast<uint32_t>(buckets - 1);
  bucketStart_.assign(buckets + 1, 0);
  for (Entry& e : entries_) ++bucketStart_[(e.bucket = BucketOf(e.x, e.y, mask)) + 1];
  for (size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  sorted_.resize(entries_.size());
  // This leaves each bucket's start at its end, which the walk below uses.
  for (const Entry& e : entries_) sorted_[bucketStart_[e.bucket]++] = e;

  // Bucket mates in the same cell, taken in the first cell both cover (so a pair sharing
  // several cells counts once), from different objects, with touching bounds. On moving
  // bodies these tests are coin flips, so they are computed without branches and the
  // candidate is written always but kept only when it passes.
  size_t kept = 0;
  const auto count = static_cast<uint32_t>(sorted_.size());
  for (uint32_t p = 0; p < count; ++p) {
    const Entry first = sorted_[p];
    const GridBody& a = bodies[first.body];
    const LowCell lowA = lowCell_[first.body];
    const uint32_t end = bucketStart_[first.bucket];
    if (candidates_.size() < kept + (end - p)) candidates_.resize(2 * (kept + (end - p)));
    for (uint32_t q = p + 1; q < end; ++q) {
      const Entry& second = sorted_[q];
      const LowCell lowB = lowCell_[second.body];
      const GridBody& b = bodies[second.body];
      const int take = int(second.x == first.x) & int(second.y == first.y) &
                       int(std::max(lowA.x, lowB.x) == first.x) & int(std::max(lowA.y, lowB.y) == first.y) &
                       int(a.group != b.group) & int(a.bounds.Touches(b.bounds));
      candidates_[kept] = static_cast<uint64_t>(first.body) << 32 | second.body;
      kept += take;
    }
  }
  for (size_t k = 0; k < kept; ++k) {
    const uint64_t key = candidates_[k];
    if (Overlap(bodies[key >> 32].shape, bodies[key & 0xffffffffu].shape)) pairs.push_back(key);
  }

  for (uint32_t i : large_) {
    for (uint32_t j = 0; j < n; ++j) {
      // Large against large once per pair.
      if (j == i || (j < i && std::binary_search(large_.begin(), large_.end(), j))) continue;
      if (Pairs(bodies[i], bodies[j])) pairs.push_back(Key(i, j));
    }
  }

  // Two stable counting sorts, by the second index and then the first, order the pairs.
  SortByHalf(pairs, pairScratch_, pairCount_, n, 0);
  SortByHalf(pairScratch_, pairs, pairCount_, n, 32);
}

}  // namespace engine
