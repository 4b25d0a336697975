#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Signed distance fields for painting UI art: distances in pixels, negative inside.
namespace UiShapes {
float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& corners);
// Unsigned distance to a segment.
float Segment(Vec2 p, Vec2 a, Vec2 b);
// Corners of a star pointing up (y down, as images run), alternating outer and inner.
std::vector<Vec2> Star(Vec2 centre, float outerRadius, float innerRadius, int points);

// How much of a pixel a shape covers at signed distance d: a one-pixel ramp, which
// anti-aliases the edge.
inline float Coverage(float d) { return Mathf::Clamp01(0.5f - d); }
inline float SmoothStep(float e0, float e1, float x) {
  float t = Mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// A soft shadow's opacity at distance d from its shape, fading out over `blur` pixels.
inline float SoftShadow(float d, float blur) { return 1 - SmoothStep(-blur * 0.5f, blur, d); }
}  // namespace UiShapes

}  // namespace engine
