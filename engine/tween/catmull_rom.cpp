/*
 * Evaluates Catmull-Rom curves and walks them by distance. The path's constructor samples the
 * curve and stores the running chord length at each sample. A distance is looked up in that table,
 * turned into a curve parameter, and the curve itself is evaluated there, so positions lie on the
 * curve and only the spacing is approximate.
 */
#include "engine/tween/catmull_rom.h"

#include <algorithm>

namespace engine {
namespace {

// Enough samples that walking the table at a constant rate looks constant on screen.
constexpr int kSamplesPerSpan = 64;

}  // namespace

// At t = 0 the terms reduce to p1 and at t = 1 to p2, so neighbouring spans meet.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return ((p1 * 2) + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}

std::vector<Vec3> CatmullRomPoints(const std::vector<Vec3>& controlPoints, int segmentsPerSpan) {
  if (controlPoints.size() < 2) return controlPoints;
  segmentsPerSpan = std::max(segmentsPerSpan, 1);
  const int n = static_cast<int>(controlPoints.size());
  // Clamping the index repeats the end points: -1 gives the first, n the last.
  auto at = [&](int i) { return controlPoints[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
  std::vector<Vec3> out;
  out.reserve(static_cast<size_t>((n - 1) * segmentsPerSpan + 1));
  for (int span = 0; span < n - 1; ++span) {
    // Control points are copied, not evaluated, so they come out exact.
    out.push_back(at(span));
    for (int s = 1; s < segmentsPerSpan; ++s)
      out.push_back(CatmullRom(at(span - 1), at(span), at(span + 1), at(span + 2),
                               static_cast<float>(s) / static_cast<float>(segmentsPerSpan)));
  }
  out.push_back(at(n - 1));
  return out;
}

CatmullRomPath::CatmullRomPath(std::vector<Vec3> controlPoints) : points_(std::move(controlPoints)) {
  // The table stays empty, so length() is 0.
  if (points_.size() < 2) return;
  std::vector<Vec3> samples = CatmullRomPoints(points_, kSamplesPerSpan);
  cumulative_.reserve(samples.size());
  float total = 0;
  cumulative_.push_back(0);
  for (size_t i = 1; i < samples.size(); ++i) {
    total += Vec3::Distance(samples[i - 1], samples[i]);
    cumulative_.push_back(total);
  }
}

Vec3 CatmullRomPath::ControlPoint(int index) const {
  return points_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(points_.size()) - 1))];
}

Vec3 CatmullRomPath::PointAt(float parameter) const {
  const int spans = static_cast<int>(points_.size()) - 1;
  // The curve's end belongs to the last span: with 4 points, parameter 3 becomes span 2 with t =
  // 1.
  int span = std::clamp(static_cast<int>(parameter), 0, spans - 1);
  float t = std::clamp(parameter - static_cast<float>(span), 0.0f, 1.0f);
  return CatmullRom(ControlPoint(span - 1), ControlPoint(span), ControlPoint(span + 1), ControlPoint(span + 2), t);
}

float CatmullRomPath::ParameterAt(float distance) const {
  // Needs a filled table; PointAtDistance handles paths of fewer than two points before calling.
  distance = std::clamp(distance, 0.0f, length());
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  // At the full length the search runs off the end, so the last sample is used.
  size_t hi = std::min(static_cast<size_t>(it - cumulative_.begin()), cumulative_.size() - 1);
  size_t lo = hi == 0 ? 0 : hi - 1;
  float span = cumulative_[hi] - cumulative_[lo];
  // If samples 10 and 11 lie at 2.0 and 2.5, distance 2.2 is 0.4 of the way, giving parameter 10.4
  // / 64 = 0.1625. Coinciding samples give 0.
  float within = span > 0 ? (distance - cumulative_[lo]) / span : 0.0f;
  return (static_cast<float>(lo) + within) / static_cast<float>(kSamplesPerSpan);
}

Vec3 CatmullRomPath::PointAtDistance(float distance) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_.front();
  return PointAt(ParameterAt(distance));
}

Vec3 CatmullRomPath::DirectionAtDistance(float distance) const {
  if (length() <= 0) return {};
  // A short chord around the point; at the ends it looks only inward.
  const float step = std::min(length() * 1e-3f, 0.01f);
  float a = std::max(distance - step, 0.0f), b = std::min(distance + step, length());
  if (b - a <= 0) return {};
  return (PointAtDistance(b) - PointAtDistance(a)).Normalized();
}

}  // namespace engine
