/*
 * Computes distances from a point to simple shapes, and builds star corners that Polygon can take.
 */
#include "engine/ui/ui_shapes.h"

#include <cmath>

namespace engine::UiShapes {

float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
  // For half size 10, radius 2 and a point 12 right of the centre, q is (4, -8) and the result 4 -
  // 2 = 2, outside by two pixels.
  Vec2 q{std::fabs(p.x - centre.x) - halfSize.x + radius, std::fabs(p.y - centre.y) - halfSize.y + radius};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len = Vec2::Dot(ab, ab);
  // A segment of zero length counts as its start point.
  float t = len > 0 ? Mathf::Clamp01(Vec2::Dot(ap, ab) / len) : 0;
  return Vec2::Distance(p, a + ab * t);
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = 1e9f;
  bool inside = false;
  // j trails i by one, starting at the last corner, so the closing edge is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, Segment(p, v[j], v[i]));
    // Even-odd crossing test.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

std::vector<Vec2> Star(Vec2 centre, float outerRadius, float innerRadius, int points) {
  std::vector<Vec2> out;
  for (int k = 0; k < points * 2; ++k) {
    // Five points give ten corners 36 degrees apart.
    float angle = -Mathf::PI / 2 + k * Mathf::PI / points;
    float r = k % 2 == 0 ? outerRadius : innerRadius;
    out.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return out;
}

}  // namespace engine::UiShapes
