/*
 * Turns a path's authored nodes into a dense polyline and answers distance and position questions
 * about it. SmoothPath samples a Catmull-Rom spline through the nodes; the WaypointPath
 * constructor then measures the result once, storing running lengths and the unit directions of
 * each segment. The queries are const and read those tables. GetPosition is the one that walks,
 * segment by segment from a marker, while the others need no loop.
 */
#include "game/core/paths_waypoints.h"

#include <algorithm>
#include <cmath>

namespace zindra {

using engine::Vec3;

namespace {

struct Point {
  double x, y, z;
};

Point ToPoint(Vec3 v) { return {v.x, v.y, v.z}; }

// One section of the spline: b and cc are the nodes it joins, a and d their outer neighbours.
Vec3 Interpolate(const std::vector<Point>& c, int n, double t) {
  int sections = n - 1;
  // The min keeps rounding from giving k = n - 1, where c[k + 3] would lie past the end. With n =
  // 5 and t = 9/35, t * 4 is about 1.029, so k = 1 and u is about 0.029.
  int k = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
  double u = t * sections - k;
  double u2 = u * u, u3 = u2 * u;
  auto axis = [&](double Point::*m) {
    double a = c[k].*m, b = c[k + 1].*m, cc = c[k + 2].*m, d = c[k + 3].*m;
    return 0.5 * ((-a + 3 * b - 3 * cc + d) * u3 + (2 * a - 5 * b + 4 * cc - d) * u2 + (-a + cc) * u + 2 * b);
  };
  return {static_cast<float>(axis(&Point::x)), static_cast<float>(axis(&Point::y)),
          static_cast<float>(axis(&Point::z))};
}

// The unit vector from `from` to `to`, or zero when they coincide.
Vec3 Direction(Vec3 from, Vec3 to) { return (to - from).Normalized(); }

}  // namespace

std::vector<Vec3> SmoothPath(const std::vector<Vec3>& nodes) {
  int n = static_cast<int>(nodes.size());
  if (n == 0) return {};
  if (n == 1) return {nodes[0]};

  // One extra point at each end: node i sits at c[i + 1], so the first and last sections have
  // outer neighbours too.
  std::vector<Point> c(static_cast<size_t>(n + 2));
  for (int i = 0; i < n; ++i) c[i + 1] = ToPoint(nodes[i]);
  // An open path is extended by mirroring: nodes at 0 and 2 put c[0] at -2.
  c[0] = ToPoint(nodes[0] + (nodes[0] - nodes[1]));
  c[n + 1] = ToPoint(nodes[n - 1] + (nodes[n - 1] - nodes[n - 2]));
  // Ends closer than 1e-5 make a loop. The outer neighbours become the second-last and the second
  // node, so the tangents agree across the seam.
  if ((nodes[0] - nodes[n - 1]).SqrMagnitude() < 1e-10f) {
    c[0] = c[n - 1];
    c[n + 1] = c[2];
  }

  const int samples = SmoothedWaypointCount(n);
  std::vector<Vec3> points;
  points.reserve(samples);
  // Two nodes give 20 samples: t runs from 1/20 to 19/20 here, and the last node is the twentieth.
  for (int j = 1; j < samples; ++j) points.push_back(Interpolate(c, n, static_cast<double>(j) / samples));
  // The spline's value at t = 1 is the last node; taken as it is, so the hole sits exactly on it.
  points.push_back(nodes[n - 1]);
  return points;
}

WaypointPath::WaypointPath(std::vector<Vec3> points) : points_(std::move(points)) {
  along_.resize(points_.size());
  for (size_t i = 1; i < points_.size(); ++i) along_[i] = along_[i - 1] + Vec3::Distance(points_[i - 1], points_[i]);
  const size_t segments = points_.empty() ? 0 : points_.size() - 1;
  segments_.resize(segments);
  for (size_t i = 0; i < segments; ++i)
    segments_[i] = {Vec3::Distance(points_[i], points_[i + 1]), Direction(points_[i + 1], points_[i]),
                    Direction(points_[i], points_[i + 1])};
}

// An empty path yields 0, which is no valid index, so callers test for that first. The inner max
// keeps the upper bound from falling below the lower, which std::clamp does not allow.
int WaypointPath::ClampIndex(int i) const { return std::clamp(i, 0, std::max(Count() - 1, 0)); }

float WaypointPath::SegmentLength(int i) const {
  if (i < 0 || i + 1 >= Count()) return 0;
  return segments_[static_cast<size_t>(i)].length;
}

float WaypointPath::Length() const { return empty() ? 0.0f : static_cast<float>(along_.back()); }

Vec3 WaypointPath::Destination(int pathIndex, int direction) const {
  if (empty()) return {};
  return points_[ClampIndex(direction == 1 ? pathIndex + 1 : pathIndex)];
}

float WaypointPath::DistanceToIndex(Vec3 position, int pathIndex) const {
  if (empty()) return 0;
  return Vec3::Distance(position, points_[ClampIndex(pathIndex)]);
}

float WaypointPath::DistanceToBegin(Vec3 position) const { return DistanceToIndex(position, 0); }

float WaypointPath::DistanceToEnd(int pathIndex) const {
  if (empty()) return 0;
  return static_cast<float>(along_.back() - along_[ClampIndex(pathIndex)]);
}

float WaypointPath::GetDistance(Vec3 a, int aIndex, Vec3 b, int bIndex) const {
  float behind = DistanceToIndex(a, aIndex);
  if (aIndex > bIndex) return -behind;
  // With waypoints 1 apart, a 0.4 into segment 0 and b 0.3 into segment 2, this gives 2 + 0.3 -
  // 0.4 = 1.9.
  double between = along_.empty() ? 0.0 : along_[ClampIndex(bIndex)] - along_[ClampIndex(aIndex)];
  return static_cast<float>(between + DistanceToIndex(b, bIndex) - behind);
}

float WaypointPath::DistanceToLast(const std::optional<Vec3>& lastBall) const {
  if (!lastBall || empty()) return kNoBallDistance;
  return DistanceToBegin(*lastBall);
}

std::optional<Vec3> WaypointPath::GetPosition(Vec3 marker, int pathMarker, int side, float distance,
                                              int& pathIndex) const {
  if (std::isnan(distance) || pathMarker < 0 || pathMarker + 1 >= Count()) return std::nullopt;
  bool forward = side != -1;
  if (distance < 0) {
    forward = !forward;
    distance = -distance;
  }

  // Whole segments take their stored lengths and directions, the same numbers worked out
  // once; only the stretch from the marker is measured here.
  float sum = 0;
  if (forward) {
    // The walk overshoots to a waypoint, then steps back by the excess. With waypoints 1 apart, a
    // marker 0.3 into segment 2 and distance 1.2, sum goes 0.7, 1.7; the result is 0.5 before
    // waypoint 4, on segment 3.
    for (int idx = pathMarker; idx + 1 < Count(); ++idx) {
      const Segment& segment = segments_[static_cast<size_t>(idx)];
      sum += idx == pathMarker ? Vec3::Distance(marker, points_[idx + 1]) : segment.length;
      if (sum >= distance) {
        pathIndex = idx;
        return points_[idx + 1] + segment.backward * (sum - distance);
      }
    }
    return std::nullopt;
  }

  // The mirror image: the same marker with distance 0.8 gives sums 0.3 and 1.3, so the result is
  // 0.5 past waypoint 1, on segment 1.
  for (int idx = pathMarker; idx >= 0; --idx) {
    const Segment& segment = segments_[static_cast<size_t>(idx)];
    sum += idx == pathMarker ? Vec3::Distance(marker, points_[idx]) : segment.length;
    if (sum >= distance) {
      pathIndex = idx;
      return points_[idx] + segment.forward * (sum - distance);
    }
  }
  return std::nullopt;
}

}  // namespace zindra
