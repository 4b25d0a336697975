#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Uniform Catmull-Rom curves through a list of control points. The curve passes through
// every control point; the first and last points are duplicated to make the end spans.

// The point at t (0..1) on the span from p1 to p2, with p0 and p3 as its neighbours.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

// Points along the whole curve, `segmentsPerSpan` (at least 1) per span between two
// control points: (n - 1) * segmentsPerSpan + 1 points for n control points, starting and
// ending on the first and last control point and hitting control point k at index
// k * segmentsPerSpan. Fewer than two control points come back as they are.
std::vector<Vec3> CatmullRomPoints(const std::vector<Vec3>& controlPoints, int segmentsPerSpan);

// A Catmull-Rom curve measured by arc length, so it can be walked at an even speed.
class CatmullRomPath {
 public:
  explicit CatmullRomPath(std::vector<Vec3> controlPoints);

  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  // Distance along the curve, clamped to 0..length.
  Vec3 PointAtDistance(float distance) const;
  // Unit direction of travel at that distance (zero on a path with no length).
  Vec3 DirectionAtDistance(float distance) const;
  const std::vector<Vec3>& controlPoints() const { return points_; }

 private:
  // Curve parameter: the integer part picks the span, the fraction is t within it.
  float ParameterAt(float distance) const;
  Vec3 PointAt(float parameter) const;
  Vec3 ControlPoint(int index) const;

  std::vector<Vec3> points_;
  // Arc length at each sample; sample i sits at parameter i / kSamplesPerSpan.
  std::vector<float> cumulative_;
};

}  // namespace engine
