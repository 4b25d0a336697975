/*
 * Turns distance functions into finished pictures. A shape function takes a point in unit
 * coordinates and returns how far it lies from the edge; the paint callbacks can turn that into
 * coverage and colour, with HitSphere, LitColour, Specular and Raised supplying the lighting. A
 * Canvas calls the callback for its pixels and composites the results, and ToImage copies them
 * out. PaintSmooth and PaintSharp wrap this in a Painter that does no painting until it is run.
 * Apart from the per-thread cache in Rotate, the functions here keep no state between calls.
 */
#include "game/art/paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zindra::art {

using engine::Mathf::Deg2Rad;
using engine::Mathf::PI;

Vec2 Rotate(Vec2 p, float degrees) {
  // Painters turn by the same few angles at every sample of a picture, so the sine and
  // cosine of the angles met last are kept (per thread): the same numbers, not worked out
  // again millions of times. Angles are told apart by their bits, so -0 is not 0.
  struct Turn {
    uint32_t bits = 0;
    float c = 1, s = 0;
  };
  // A fresh entry already holds the right answer for angle 0 (bits 0, cosine 1, sine 0), so it
  // needs no separate "empty" mark.
  thread_local std::array<Turn, 64> turns{};
  uint32_t bits;
  std::memcpy(&bits, &degrees, sizeof bits);
  // The multiplication scatters the bits and the shift keeps the top 6, giving a slot from 0 to
  // 63. Two angles sharing a slot just overwrite each other, which costs time but never gives a
  // wrong turn.
  Turn& turn = turns[(bits * 2654435761u) >> 26];
  if (turn.bits != bits) {
    float r = degrees * Deg2Rad;
    turn = {bits, std::cos(r), std::sin(r)};
  }
  return {turn.c * p.x - turn.s * p.y, turn.s * p.x + turn.c * p.y};
}

// The box is shrunk by the corner radius and the distance grown back by it, so halfSize is the
// full extent with the rounding included. The corner should not exceed the smaller half side.
float SdBox(Vec2 p, Vec2 halfSize, float corner) {
  Vec2 q{std::fabs(p.x) - halfSize.x + corner, std::fabs(p.y) - halfSize.y + corner};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = ba.SqrMagnitude();
  // A segment of zero length has no direction to project on, so the distance is then taken to
  // point a.
  float h = len2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Magnitude();
}

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

float SdTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d = std::min({SdSegment(p, a, b), SdSegment(p, b, c), SdSegment(p, c, a)});
  float s1 = Cross(b - a, p - a), s2 = Cross(c - b, p - b), s3 = Cross(a - c, p - c);
  // Accepting all signs positive or all negative lets the corners be given in either winding.
  bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  return inside ? -d : d;
}

float SdStar(Vec2 p, float outer, float inner, int points, float rotationDegrees) {
  p = Rotate(p, -rotationDegrees);
  float an = PI / points;
  float th = std::atan2(p.x, p.y);
  // Folds the plane into half of one point of the star, so a single edge stands for them all. With
  // 5 points, an is 36 degrees: an angle of 50 is past the half and mirrors to 72 - 50 = 22.
  th = std::fmod(th, 2 * an);
  if (th < 0) th += 2 * an;
  if (th > an) th = 2 * an - th;
  float len = p.Magnitude();
  Vec2 q{len * std::sin(th), len * std::cos(th)};
  Vec2 a{0, outer}, b{inner * std::sin(an), inner * std::cos(an)};
  float d = SdSegment(q, a, b);
  // A point is inside when it lies on the same side of the edge as the star's centre.
  bool inside = Cross(b - a, q - a) * Cross(b - a, Vec2{} - a) > 0;
  return inside ? -d : d;
}

float SdEllipse(Vec2 p, Vec2 radii) {
  // Scaled-circle distance, corrected by the gradient length: accurate near the edge.
  float k0 = Vec2{p.x / radii.x, p.y / radii.y}.Magnitude();
  float k1 = Vec2{p.x / (radii.x * radii.x), p.y / (radii.y * radii.y)}.Magnitude();
  // At the centre the gradient vanishes and the division below would fail; the shorter radius is
  // the depth there.
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

float SdArc(Vec2 p, float r, float a0Degrees, float a1Degrees) {
  // The angle is brought into the turn that starts at a0, so a1 must lie between a0 and a0 + 360.
  // For an arc from -40 to 170, a point straight below has angle -90, which becomes 270, falls
  // outside the arc and is measured to the nearer end.
  float a = std::atan2(p.y, p.x) / Deg2Rad;
  while (a < a0Degrees) a += 360;
  while (a > a0Degrees + 360) a -= 360;
  if (a <= a1Degrees) return std::fabs(p.Magnitude() - r);
  auto end = [&](float deg) { return Vec2{std::cos(deg * Deg2Rad), std::sin(deg * Deg2Rad)} * r; };
  return std::min((p - end(a0Degrees)).Magnitude(), (p - end(a1Degrees)).Magnitude());
}

float SdDrop(Vec2 p) {
  const Vec2 c{0, -0.3f}, tip{0, 0.86f};
  const float r = 0.52f;
  float d = (tip - c).Magnitude();
  // Finds where lines from the tip touch the circle, so the triangle's sides run into the round
  // part without a kink. Here d is 1.16 and the touching points come out near x = -0.46 and 0.46,
  // y = -0.07.
  float along = r / d, side = std::sqrt(1 - along * along);
  Vec2 left{c.x - r * side, c.y + r * along}, right{c.x + r * side, c.y + r * along};
  return std::min(SdCircle(p - c, r), SdTriangle(p, tip, left, right));
}

float SdLeaf(Vec2 p) {
  Vec2 q = Rotate(p, 38);
  // A vesica: the overlap of two circles, pointed at both ends.
  const float r = 1.0f, off = 0.5f;
  Vec2 a{std::fabs(q.x), std::fabs(q.y)};
  float b = std::sqrt(r * r - off * off);
  // Beyond the tips, which lie at y = b (about 0.87) either way, the nearest point is the tip
  // itself; elsewhere it is on the circle centred on the opposite side.
  float blade = ((a.y - b) * off > a.x * b) ? (a - Vec2{0, b}).Magnitude() : (a - Vec2{-off, 0}).Magnitude() - r;
  float stem = SdSegment(q, {0, -0.8f}, {0.06f, -0.96f}) - 0.07f;
  float leaf = std::min(blade, stem);
  // The midrib is carved into the blade.
  float rib = SdSegment(q, {0, -0.58f}, {0, 0.6f}) - 0.05f;
  return std::max(leaf, -rib);
}

float SdHeart(Vec2 p) {
  const float s = 1.45f;
  // Dividing by s evaluates the heart at its own size, with its lower point at the origin; the
  // result is multiplied by s again so that it stays a distance in the caller's units.
  Vec2 q{std::fabs(p.x) / s, p.y / s + 0.56f};
  float d;
  if (q.y + q.x > 1.0f) {
    d = (q - Vec2{0.25f, 0.75f}).Magnitude() - std::sqrt(2.0f) / 4.0f;
  } else {
    float m = 0.5f * std::max(q.x + q.y, 0.0f);
    d = std::sqrt(std::min((q - Vec2{0, 1}).SqrMagnitude(), (q - Vec2{m, m}).SqrMagnitude())) *
        (q.x - q.y > 0 ? 1.0f : -1.0f);
  }
  return d * s;
}

float SdSun(Vec2 p) {
  float disc = SdCircle(p, 0.42f);
  float angle = std::atan2(p.y, p.x) / Deg2Rad;
  // Snaps to the nearest of eight ray directions, so one triangle on the x axis serves them all:
  // an angle of 60 gives round(0.83) = 1 and so 67.5.
  float nearest = std::round((angle - 22.5f) / 45.0f) * 45.0f + 22.5f;
  Vec2 q = Rotate(p, -nearest);
  float ray = SdTriangle(q, {0.9f, 0}, {0.54f, 0.14f}, {0.54f, -0.14f});
  return std::min(disc, ray);
}

float SdStarMark(Vec2 p) { return SdStar(p + Vec2{0, 0.05f}, 0.9f, 0.4f, 5); }

float SdQuestion(Vec2 p) {
  const float w = 0.14f;
  float hook = SdArc(p - Vec2{0, 0.32f}, 0.34f, -40, 170) - w;
  // Must use the same centre, radius and start angle as the hook above, or the neck comes away
  // from it.
  Vec2 hookEnd = Vec2{0, 0.32f} + Vec2{std::cos(-40 * Deg2Rad), std::sin(-40 * Deg2Rad)} * 0.34f;
  float neck = SdSegment(p, hookEnd, {0, -0.22f}) - w;
  float dot = SdCircle(p - Vec2{0, -0.66f}, 0.15f);
  return std::min({hook, neck, dot});
}

float SdDigit(Vec2 p, int digit, float w) {
  auto seg = [&](Vec2 a, Vec2 b) { return SdSegment(p, a, b) - w; };
  auto arc = [&](Vec2 c, float r, float a0, float a1) { return SdArc(p - c, r, a0, a1) - w; };
  switch (digit) {
    case 0:
      // The absolute value turns a filled shape into its outline, and subtracting w gives that
      // line its thickness.
      return std::fabs(SdEllipse(p, {0.42f, 0.72f})) - w;
    case 1:
      return std::min(seg({0.04f, -0.72f}, {0.04f, 0.72f}), seg({0.04f, 0.72f}, {-0.26f, 0.46f}));
    case 2:
      return std::min({arc({0, 0.34f}, 0.38f, -40, 165), seg({0.29f, 0.1f}, {-0.4f, -0.72f}),
                       seg({-0.4f, -0.72f}, {0.42f, -0.72f})});
    case 3:
      return std::min(arc({0, 0.38f}, 0.34f, -90, 155), arc({0, -0.34f}, 0.38f, -155, 90));
    case 4:
      return std::min({seg({0.2f, -0.72f}, {0.2f, 0.72f}), seg({0.2f, 0.72f}, {-0.42f, -0.22f}),
                       seg({-0.42f, -0.22f}, {0.46f, -0.22f})});
    case 5:
      return std::min({seg({0.4f, 0.72f}, {-0.3f, 0.72f}), seg({-0.3f, 0.72f}, {-0.34f, 0.1f}),
                       arc({0.0f, -0.3f}, 0.42f, -150, 125)});
    case 6:
      return std::min(std::fabs(SdCircle(p - Vec2{0, -0.33f}, 0.38f)) - w, arc({0.52f, -0.25f}, 0.9f, 112, 180));
    case 7:
      return std::min(seg({-0.42f, 0.72f}, {0.42f, 0.72f}), seg({0.42f, 0.72f}, {-0.08f, -0.72f}));
    case 8:
      return std::min(std::fabs(SdCircle(p - Vec2{0, 0.38f}, 0.3f)) - w,
                      std::fabs(SdCircle(p - Vec2{0, -0.33f}, 0.38f)) - w);
    case 9:
      return SdDigit(-p, 6, w);
    default:
      // Any other value yields a distance well outside, so nothing is drawn.
      return 1;
  }
}

SphereHit HitSphere(Vec2 p, Vec2 centre, float radius, float aa) {
  Vec2 q = (p - centre) / radius;
  SphereHit hit;
  hit.r = q.Magnitude();
  // q is measured in radii, so the anti-aliasing width has to be divided by the radius too.
  hit.coverage = Fill(hit.r - 1, aa / radius);
  if (hit.coverage <= 0) return hit;
  float rr = std::min(hit.r, 1.0f);
  // In the soft fringe just past the edge the point is pulled back to the rim, which keeps the
  // normal at unit length with z = 0.
  Vec2 qn = hit.r > 1 ? q / hit.r : q;
  hit.normal = {qn.x, qn.y, std::sqrt(std::max(0.0f, 1 - rr * rr))};
  return hit;
}

namespace {
Vec3 Normalized(Vec3 v) { return v.Normalized(); }
}  // namespace

Color LitColour(Color base, Vec3 n, float shadowDepth) {
  Vec3 l = Normalized(kLight);
  float lambert = Vec3::Dot(n, l);
  // Light wraps past the point where the surface turns away: a lambert of -0.35 gives 0, 0 gives
  // about 0.26 and 1 gives 1. The base colour itself appears at 0.62, with shade below and
  // highlight above.
  float wrap = std::clamp((lambert + 0.35f) / 1.35f, 0.0f, 1.0f);
  const Color dusk = Color::Hex(0x1a1238);
  Color dark = Mix(Shade(base, 0.3f), dusk, 0.35f);
  dark = Mix(base, dark, shadowDepth);
  Color light = Mix(base, Color::Hex(0xfff6e6), 0.38f);
  Color c = wrap < 0.62f ? Mix(dark, base, wrap / 0.62f) : Mix(base, light, (wrap - 0.62f) / 0.38f);
  // Light thrown back from the lake along the lower-right rim.
  Vec2 side = Vec2{n.x, n.y}.Normalized();
  // The normal must be of unit length: with n.z above 1 the power of a negative number would be
  // NaN.
  float rim = std::pow(1 - n.z, 2.2f) * std::max(0.0f, Vec2::Dot(side, Vec2{0.7071f, -0.7071f}));
  c = Mix(c, Mix(base, Color::Hex(0x9fe8ff), 0.45f), rim * 0.5f);
  c.a = base.a;
  return c;
}

float Specular(Vec3 n, float power) {
  Vec3 h = Normalized(Normalized(kLight) + Vec3{0, 0, 1});
  return std::pow(std::max(0.0f, Vec3::Dot(n, h)), power);
}

Color Raised(Vec2 p, float px, const std::function<float(Vec2)>& sdf, Color face, float bevelWidth) {
  float d = sdf(p);
  float cover = Fill(d, px * 1.2f);
  if (cover <= 0) return Color::Clear();
  // Central differences give the outward direction of the edge. Only the direction matters, so
  // they are not divided by the step, and they come after the early return because they cost four
  // more calls of sdf.
  Vec2 g = Vec2{sdf(p + Vec2{px, 0}) - sdf(p - Vec2{px, 0}), sdf(p + Vec2{0, px}) - sdf(p - Vec2{0, px})}.Normalized();
  float slope = 1 - SmoothStep(0.0f, bevelWidth, -d);
  float light = Vec2::Dot(g, Vec2{kLight.x, kLight.y}.Normalized()) * slope;
  Color c = light > 0 ? Mix(face, Color::Hex(0xfffcf0), light * 0.6f) : Mix(face, Shade(face, 0.45f), -light * 0.7f);
  return WithAlpha(c, cover * face.a);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixel_(2.0f / static_cast<float>(std::min(width, height))),
      px_(static_cast<size_t>(width) * height, Color::Clear()) {}

// Rows count downward while unit y points up, hence the flip. A 64 x 32 canvas has pixels of 1/16
// and spans -2..2 by -1..1.
Vec2 Canvas::ToUnit(float px, float py) const { return {(px - width_ * 0.5f) * pixel_, (height_ * 0.5f - py) * pixel_}; }

void Canvas::Layer(const std::function<Color(Vec2 unit)>& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Color c = paint(ToUnit(x + 0.5f, y + 0.5f));
      if (c.a > 0) At(x, y) = Over(At(x, y), c);
    }
}

void Canvas::LayerSmooth(const std::function<Color(Vec2 unit)>& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (float oy : {0.25f, 0.75f})
        for (float ox : {0.25f, 0.75f}) {
          Color c = paint(ToUnit(x + ox, y + oy));
          // Colours are weighted by alpha so that clear samples do not tint the edge. One opaque
          // red sample in four gives pure red at alpha 0.25.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      if (a <= 0) continue;
      At(x, y) = Over(At(x, y), {r / a, g / a, b / a, a / 4});
    }
}

engine::Image Canvas::ToImage() const {
  engine::Image img(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) img.SetPixel(x, y, px_[static_cast<size_t>(y) * width_ + x]);
  return img;
}

namespace {

Painter PaintWith(int width, int height, std::function<Color(Vec2, float)> paint, bool smooth) {
  // Everything is captured by value and each run builds its own canvas, so the Painter can outlive
  // this call and be run more than once.
  return {width, height, [width, height, smooth, paint = std::move(paint)] {
            Canvas canvas(width, height);
            const float px = canvas.pixel();
            auto at = [&](Vec2 p) { return paint(p, px); };
            if (smooth)
              canvas.LayerSmooth(at);
            else
              canvas.Layer(at);
            return canvas.ToImage();
          }};
}

}  // namespace

Painter PaintSmooth(int width, int height, std::function<Color(Vec2, float)> paint) {
  return PaintWith(width, height, std::move(paint), true);
}

Painter PaintSmooth(int size, std::function<Color(Vec2, float)> paint) {
  return PaintSmooth(size, size, std::move(paint));
}

Painter PaintSharp(int width, int height, std::function<Color(Vec2, float)> paint) {
  return PaintWith(width, height, std::move(paint), false);
}

}  // namespace zindra::art
