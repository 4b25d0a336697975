#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

// The geometry of one path: the dense polyline of waypoints that balls travel on, from the
// entrance (waypoint 0) to the hole (the last waypoint). A ball's place on it is a segment
// index i (it lies on [waypoint i, waypoint i + 1]) plus its position. Lengths are 3D
// Euclidean. Indices outside the path are tolerated everywhere: they clamp to the nearest
// waypoint, or make a walk return no value.

namespace zindra {

// Catmull-Rom through the nodes, five samples per control point. The first sample lies a
// little past the first node; the last is exactly the last node. A path whose first and last
// nodes coincide is smoothed as a closed loop. No nodes give no waypoints, one node gives
// that node.
std::vector<engine::Vec3> SmoothPath(const std::vector<engine::Vec3>& nodes);
// How many waypoints SmoothPath makes of two or more nodes.
constexpr int SmoothedWaypointCount(int nodes) { return (nodes + 2) * 5; }

class WaypointPath {
 public:
  WaypointPath() = default;
  explicit WaypointPath(std::vector<engine::Vec3> points);
  static WaypointPath FromNodes(const std::vector<engine::Vec3>& nodes) { return WaypointPath(SmoothPath(nodes)); }

  const std::vector<engine::Vec3>& points() const { return points_; }
  int Count() const { return static_cast<int>(points_.size()); }
  bool empty() const { return points_.empty(); }
  // Unchecked, like any list.
  const engine::Vec3& operator[](int i) const { return points_[static_cast<size_t>(i)]; }
  auto begin() const { return points_.begin(); }
  auto end() const { return points_.end(); }

  // Length of [waypoint i, waypoint i + 1]; 0 for a segment that does not exist.
  float SegmentLength(int i) const;
  float Length() const;

  // The waypoint a ball on segment `pathIndex` heads for: the upper end when `direction` is
  // +1, else the lower end.
  engine::Vec3 Destination(int pathIndex, int direction) const;
  // Straight-line distance from `position` to waypoint `pathIndex`.
  float DistanceToIndex(engine::Vec3 position, int pathIndex) const;
  // Straight-line distance from `position` to the entrance.
  float DistanceToBegin(engine::Vec3 position) const;
  // Path length from waypoint `pathIndex` to the hole (the offset within the segment is not
  // subtracted).
  float DistanceToEnd(int pathIndex) const;
  // Path distance from ball a forward to ball b: the segments from a's to b's, with b's own
  // segment counted only up to b, minus a's offset within its segment. When a's segment is
  // past b's, the result is minus a's offset (negative: b is not ahead).
  float GetDistance(engine::Vec3 a, int aIndex, engine::Vec3 b, int bIndex) const;
  // Straight-line distance from the entrance to the ball nearest it; with no ball, 2^31, so
  // that every test for room at the entrance passes.
  float DistanceToLast(const std::optional<engine::Vec3>& lastBall) const;
  static constexpr float kNoBallDistance = 2147483648.0f;

  // The point `distance` along the path from `marker`, a point on segment `pathMarker`:
  // toward the hole unless `side` is -1. `pathIndex` receives the segment of the result and
  // is left alone when there is none: the walk leaves the path, or `pathMarker` is not a
  // segment. A negative distance walks the other way.
  std::optional<engine::Vec3> GetPosition(engine::Vec3 marker, int pathMarker, int side, float distance,
                                          int& pathIndex) const;

 private:
  int ClampIndex(int i) const;

  std::vector<engine::Vec3> points_;
  // along_[i]: path length from waypoint 0 to waypoint i.
  std::vector<double> along_;
  // segments_[i]: [waypoint i, waypoint i + 1], with the unit vectors along it toward each end.
  struct Segment {
    float length;
    engine::Vec3 backward, forward;  // toward waypoint i, toward waypoint i + 1
  };
  std::vector<Segment> segments_;
};

}  // namespace zindra
