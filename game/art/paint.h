#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "game/art/picture_set.h"

// The small painting kit the game's pictures are made with: signed distance shapes,
// colour mixing, and a float canvas that composites layers before it becomes an Image.
// Shape coordinates are "unit" coordinates: the canvas spans -1..1 on its shorter side,
// y up, so one shape function serves every resolution.

namespace zindra::art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Every picture is lit from the upper left and a little in front, like the garden's
// low evening sun; normals point toward the viewer as +z here.
inline constexpr Vec3 kLight{-0.52f, 0.6f, 0.61f};

// The small helpers below run for every sample of every picture, so they are inline here:
// calls across files cost more than their few multiplications.

inline Color Hex(uint32_t rgb) { return Color::Hex(rgb); }
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// Scales the colour channels (a light or shade), keeping alpha.
inline Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// "Over" compositing of straight-alpha colours.
inline Color Over(Color below, Color above) {
  float a = above.a + below.a * (1 - above.a);
  if (a <= 1e-6f) return Color::Clear();
  auto mix = [&](float s, float d) { return (s * above.a + d * below.a * (1 - above.a)) / a; };
  return {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), a};
}

inline float SmoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// Coverage of the inside (negative distance) of a shape, anti-aliased over `aa` units.
inline float Fill(float distance, float aa) { return std::clamp(0.5f - distance / aa, 0.0f, 1.0f); }

// Signed distances, negative inside.
inline float SdCircle(Vec2 p, float r) { return p.Magnitude() - r; }
float SdBox(Vec2 p, Vec2 halfSize, float corner = 0);
float SdSegment(Vec2 p, Vec2 a, Vec2 b);  // unsigned, to the segment
float SdTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
float SdStar(Vec2 p, float outer, float inner, int points, float rotationDegrees = 0);
float SdEllipse(Vec2 p, Vec2 radii);  // approximate, good near the edge
// An arc of a circle of radius r around the origin from angle a0 to a1 (degrees,
// counter-clockwise), unsigned.
float SdArc(Vec2 p, float r, float a0Degrees, float a1Degrees);

// The five symbols and the other marks, about 1.6 units across, centred.
float SdDrop(Vec2 p);
float SdLeaf(Vec2 p);
float SdHeart(Vec2 p);
float SdSun(Vec2 p);
float SdStarMark(Vec2 p);
float SdQuestion(Vec2 p);
// A rounded digit 0..9 drawn with strokes of half-width `stroke`.
float SdDigit(Vec2 p, int digit, float stroke);

Vec2 Rotate(Vec2 p, float degrees);

// A sphere of `radius` seen from the front: its edge coverage and the surface normal
// under the point (zero coverage outside).
struct SphereHit {
  float coverage = 0;
  Vec3 normal;
  float r = 0;  // distance from the centre, 1 on the edge
};
SphereHit HitSphere(Vec2 p, Vec2 centre, float radius, float aa);
// Shaded colour of a matte surface of colour `base`: a light core toward the light, a
// deep dusk-tinted shade on the far side and a faint bounce light along the lower right.
Color LitColour(Color base, Vec3 normal, float shadowDepth = 1);
// Glossy highlight of `power` sharpness, 0..1.
float Specular(Vec3 normal, float power);

// A raised flat shape: its face colour with a bevel along the edge lit from the upper
// left, anti-aliased; clear outside.
Color Raised(Vec2 p, float px, const std::function<float(Vec2)>& sdf, Color face, float bevelWidth = 0.1f);

namespace detail {
inline float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace detail

// Cheap value noise in 0..1, smooth, repeatable for a seed.
inline float Noise(Vec2 p, int seed) {
  float fx = std::floor(p.x), fy = std::floor(p.y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = p.x - fx, ty = p.y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = detail::Hash(ix, iy, seed), b = detail::Hash(ix + 1, iy, seed), c = detail::Hash(ix, iy + 1, seed),
        d = detail::Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Size of one pixel in unit coordinates.
  float pixel() const { return pixel_; }
  Vec2 ToUnit(float px, float py) const;

  Color& At(int x, int y) { return px_[static_cast<size_t>(y) * width_ + x]; }
  // Composites what `paint` returns for every pixel centre over the canvas.
  void Layer(const std::function<Color(Vec2 unit)>& paint);
  // The same with 2 x 2 samples per pixel, for fine detail.
  void LayerSmooth(const std::function<Color(Vec2 unit)>& paint);

  engine::Image ToImage() const;

 private:
  int width_, height_;
  float pixel_;
  std::vector<Color> px_;
};

// A picture of `width` x `height` whose pixels are `paint(unit point, pixel size)`, sampled
// over each pixel (smooth edges) or once at its centre (sharp).
Painter PaintSmooth(int width, int height, std::function<Color(Vec2, float)> paint);
Painter PaintSmooth(int size, std::function<Color(Vec2, float)> paint);
Painter PaintSharp(int width, int height, std::function<Color(Vec2, float)> paint);

}  // namespace zindra::art
