/*
 * Each public function works out a picture's geometry in texels and returns it with a paint
 * function for later. Painting visits every pixel centre, measures its signed distance to the
 * shapes (negative inside), turns that into alpha with Coverage and layers shadow, body and rim.
 * Adding to a distance shrinks a shape and subtracting grows it, which is how rims and rounded
 * points are made. The y axis points down, so gradients run from 0 at the top to 1 at the bottom.
 * The paint functions hold copies of what they use, so they can run after the recipe function has
 * returned.
 */
#include "engine/ui/ui_art_paint.h"

#include <cmath>
#include <functional>

#include "engine/ui/ui_shapes.h"

namespace engine::UiArtPaint {

namespace {

using namespace UiShapes;

// Straight-alpha "over".
Color Over(Color below, Color above) {
  float a = above.a + below.a * (1 - above.a);
  // Nothing visible in either layer; going on would divide by zero.
  if (a <= 0) return Color::Clear();
  // Colours are weighted by the alpha each layer contributes: half-clear over half-clear gives a =
  // 0.75, with weights 0.5 and 0.25, so the upper colour counts for two thirds.
  auto mix = [&](float s, float d) { return (s * above.a + d * below.a * (1 - above.a)) / a; };
  return {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), a};
}

// Scales the alpha the colour already has instead of replacing it.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

Color Mix3(Color top, Color middle, Color bottom, float t) {
  // Each half of the range gets a full blend: t = 0.25 is midway from top to middle, and both
  // branches meet at the middle colour at 0.5.
  return t < 0.5f ? Color::Lerp(top, middle, t * 2) : Color::Lerp(middle, bottom, (t - 0.5f) * 2);
}

// Paints each pixel from its centre point.
Image Paint(int width, int height, const std::function<Color(Vec2)>& shade) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, shade({x + 0.5f, y + 0.5f}));
  return image;
}

SliceBorder Padding(float left, float bottom, float right, float top) {
  // Turns texels into design pixels, so 24 becomes 12. The order is left, bottom, right, top, as
  // in SliceBorder.
  return {left / kTexelsPerPixel, bottom / kTexelsPerPixel, right / kTexelsPerPixel, top / kTexelsPerPixel};
}

struct PanelColours {
  Color top, bottom, rimTop, rimBottom, innerShade, shadow;
};

Recipe RoundedPanel(const PanelColours& c) {
  const int w = 208, h = 208;
  const float left = 24, right = 24, top = 16, bottom = 36, radius = 44, rim = 8, blur = 22;
  // The margins leave a box of 160 x 156 texels, so half is {80, 78} and the centre {104, 94}.
  const Vec2 half{(w - left - right) / 2, (h - top - bottom) / 2};
  const Vec2 centre{left + half.x, top + half.y};
  // Capturing by value copies the colours behind the reference c too; the caller's temporary is
  // gone by the time this runs.
  auto paint = [=] {
    return Paint(w, h, [&](Vec2 p) {
      // The shadow lies 10 texels lower than the panel, so the bottom margin is wider than the top
      // one.
      Color out = WithAlpha(c.shadow, SoftShadow(RoundedBox(p, centre + Vec2{0, 10}, half, radius), blur));
      float d = RoundedBox(p, centre, half, radius);
      float t = Mathf::Clamp01((p.y - top) / (2 * half.y));
      Color rimColour = Color::Lerp(c.rimTop, c.rimBottom, t);
      Color body = Color::Lerp(c.top, c.bottom, t);
      // A soft shade just inside the rim gives the body some depth.
      float inner = 1 - SmoothStep(-rim - 12, -rim, d);
      // From 20 texels inside the edge the body has its plain colour; at the rim's inner edge, 8
      // texels in, 45% of it is innerShade.
      body = Color::Lerp(c.innerShade, body, 0.55f + 0.45f * inner);
      // A thin bright line just inside the rim along the top.
      float line = (1 - SmoothStep(0, 1.5f, std::fabs(d + rim + 1.5f))) * (1 - t) * 0.6f;
      body = Color::Lerp(body, Color::White(), line);
      // Outside the shape shrunk by the rim's width the rim colour shows, inside it the body.
      Color surface = Color::Lerp(rimColour, body, Coverage(d + rim));
      return Over(out, WithAlpha(surface, Coverage(d)));
    });
  };
  // Each slice takes in the margin and the whole corner arc, so stretching leaves the corners
  // alone. That is 68 texels left and right, 60 at the top and 80 at the bottom, leaving a middle
  // of 72 x 68.
  const SliceBorder border{left + radius, bottom + radius, right + radius, top + radius};
  return {w, h, border, Padding(left, bottom, right, top), std::move(paint)};
}

float CircleDistance(Vec2 p, Vec2 centre, float radius) { return Vec2::Distance(p, centre) - radius; }

}  // namespace

Recipe Panel() {
  return RoundedPanel({UiTheme::kCream, UiTheme::kCreamShade, UiTheme::kGold, UiTheme::kGoldDark,
                       Color::Hex(0xE7C79B), WithAlpha(UiTheme::kShadow, 0.7f)});
}

Recipe DarkPanel() {
  return RoundedPanel({Color::Hex(0x3A2E63, 0.95f), Color::Hex(0x231A41, 0.95f), UiTheme::kGold, UiTheme::kGoldDark,
                       Color::Hex(0x1A1330, 0.95f), WithAlpha(UiTheme::kShadow, 0.5f)});
}

Recipe Button(const ButtonColours& c) {
  const int w = 176, h = 208;
  const float left = 8, right = 8, top = 6, bottom = 18, lip = 10, radius = 40, outline = 3;
  const Vec2 half{(w - left - right) / 2, (h - top - bottom) / 2};
  const Vec2 centre{left + half.x, top + half.y};
  // The face shares the body's top edge but ends 10 texels sooner: the body runs from y = 6 to
  // 190, the face from 6 to 180, and the strip between is the lip.
  const Vec2 faceHalf{half.x, half.y - lip / 2};
  const Vec2 faceCentre{centre.x, centre.y - lip / 2};
  auto paint = [=] {
    return Paint(w, h, [&](Vec2 p) {
      Color out = WithAlpha(UiTheme::kShadow, 0.45f * SoftShadow(RoundedBox(p, centre + Vec2{0, 5}, half, radius), 12));
      // The lip: the whole body in the darkest colour, under the face.
      float body = RoundedBox(p, centre, half, radius);
      out = Over(out, WithAlpha(Color::Lerp(c.lip, c.outline, 0.35f), Coverage(body)));
      float face = RoundedBox(p, faceCentre, faceHalf, radius);
      float t = Mathf::Clamp01((p.y - (faceCentre.y - faceHalf.y)) / (2 * faceHalf.y));
      Color fill = Mix3(c.top, c.middle, c.bottom, t);
      // Gloss over the upper part of the face, brightest at the top.
      float gloss =
          RoundedBox(p, faceCentre - Vec2{0, faceHalf.y * 0.5f}, {faceHalf.x - 12, faceHalf.y * 0.42f}, radius - 12);
      // Fades to nothing at the middle of the face, though the gloss shape itself ends just above
      // it.
      float glossAmount = Coverage(gloss) * (1 - SmoothStep(0, 0.5f, t)) * 0.4f;
      fill = Color::Lerp(fill, Color::White(), glossAmount);
      Color surface = Color::Lerp(c.outline, fill, Coverage(face + outline));
      out = Over(out, WithAlpha(surface, Coverage(face)));
      // The lip's own outline at the very bottom edge.
      float lipEdge = Coverage(body) * (1 - Coverage(body + outline)) * (face > 0 ? 1.0f : 0.0f);
      return Over(out, WithAlpha(c.outline, lipEdge));
    });
  };
  const SliceBorder border{left + radius, bottom + radius, right + radius, top + radius};
  return {w, h, border, Padding(left, bottom, right, top), std::move(paint)};
}

Recipe Circle() {
  const int side = 128;
  auto paint = [=] {
    return Paint(side, side, [&](Vec2 p) {
      // A radius of 62 in a half-side of 64 leaves two texels for the soft edge.
      return WithAlpha(Color::White(), Coverage(CircleDistance(p, {side / 2.0f, side / 2.0f}, side / 2.0f - 2)));
    });
  };
  return {side, side, {}, {}, std::move(paint)};
}

Recipe Glow() {
  const int side = 128;
  auto paint = [=] {
    return Paint(side, side, [&](Vec2 p) {
      float r = Vec2::Distance(p, {side / 2.0f, side / 2.0f}) / (side / 2.0f);
      float a = Mathf::Clamp01(1 - r);
      // Smooths the straight falloff so that it is flat at both the centre and the edge, without a
      // visible peak or rim; halfway out it is still 0.5.
      return WithAlpha(Color::White(), a * a * (3 - 2 * a));
    });
  };
  return {side, side, {}, {}, std::move(paint)};
}

Recipe Star() {
  const int side = 128;
  const Vec2 centre{64, 68};
  // Qualified because plain Star would find this namespace's own recipe function. The corners are
  // worked out once and captured, not rebuilt for each pixel.
  const auto corners = UiShapes::Star(centre, 54, 25, 5);
  const auto shadowCorners = UiShapes::Star(centre + Vec2{3, 5}, 54, 25, 5);
  auto paint = [=] {
    return Paint(side, side, [&](Vec2 p) {
      Color out = WithAlpha(UiTheme::kShadow, 0.4f * SoftShadow(Polygon(p, shadowCorners) - 4, 8));
      float d = Polygon(p, corners) - 4;  // rounded points
      // The gradient's centre is up and to the left of the star's, at {58, 60}, so the light seems
      // to come from there.
      float r = Vec2::Distance(p, centre - Vec2{6, 8}) / 52;
      Color fill = Mix3(Color::Hex(0xFFF7B8), Color::Hex(0xFFD44A), Color::Hex(0xF09A22), Mathf::Clamp01(r));
      // A glint upper-left.
      float glint = Coverage((Vec2::Distance(p, {50, 44}) - 9) / 1.5f) * 0.7f;
      fill = Color::Lerp(fill, Color::White(), glint);
      Color surface = Color::Lerp(Color::Hex(0xB0601A), fill, Coverage(d + 5));
      return Over(out, WithAlpha(surface, Coverage(d)));
    });
  };
  return {side, side, {}, {}, std::move(paint)};
}

Recipe StarEmpty() {
  const int side = 128;
  // The same corners as in Star, so the two can be swapped without the outline shifting.
  const auto corners = UiShapes::Star({64, 68}, 54, 25, 5);
  auto paint = [=] {
    return Paint(side, side, [&](Vec2 p) {
      float d = Polygon(p, corners) - 4;
      Color surface = Color::Lerp(Color::Hex(0xA898DC, 0.95f), Color::Hex(0x4A3C78, 0.7f), Coverage(d + 4));
      return WithAlpha(surface, Coverage(d));
    });
  };
  return {side, side, {}, {}, std::move(paint)};
}

Recipe CheckBox() {
  const int side = 96;
  const Vec2 centre{48, 46}, half{40, 40};
  auto paint = [=] {
    return Paint(side, side, [&](Vec2 p) {
      Color out = WithAlpha(UiTheme::kShadow, 0.35f * SoftShadow(RoundedBox(p, centre + Vec2{0, 4}, half, 18), 6));
      float d = RoundedBox(p, centre, half, 18);
      float t = Mathf::Clamp01((p.y - 6) / 80);
      // Sunk in: darker at the top inside the rim.
      Color body = Color::Lerp(Color::Hex(0xE9D2AE), UiTheme::kCream, SmoothStep(0, 0.45f, t));
      Color surface = Color::Lerp(Color::Lerp(UiTheme::kGold, UiTheme::kGoldDark, t), body, Coverage(d + 5));
      return Over(out, WithAlpha(surface, Coverage(d)));
    });
  };
  // The box covers x from 8 to 88 and y from 6 to 86, and the padding states what is left around
  // it. With no slice border it is drawn whole.
  return {side, side, {}, Padding(8, 10, 8, 6), std::move(paint)};
}

Recipe CheckMark() {
  const int side = 96;
  const Vec2 a{22, 50}, b{40, 68}, c{76, 26};
  auto paint = [=] {
    return Paint(side, side, [&](Vec2 p) {
      // The nearer of two strokes, so they join at b; subtracting 9 makes them 18 texels thick
      // with round ends.
      auto tick = [&](Vec2 q) { return std::min(Segment(q, a, b), Segment(q, b, c)) - 9; };
      // Testing a point moved back by {2, 3} shifts the shadow right and down by as much.
      Color out = WithAlpha(UiTheme::kShadow, 0.3f * SoftShadow(tick(p - Vec2{2, 3}), 4));
      float d = tick(p);
      Color fill = Color::Lerp(Color::Hex(0x7BE3A6), UiTheme::kCheck, Mathf::Clamp01((p.y - 26) / 42));
      Color surface = Color::Lerp(Color::Hex(0x1E6B47), fill, Coverage(d + 3));
      return Over(out, WithAlpha(surface, Coverage(d)));
    });
  };
  return {side, side, {}, {}, std::move(paint)};
}

Recipe BarTrack() {
  const int w = 128, h = 64;
  const Vec2 centre{64, 32}, half{62, 30};
  auto paint = [=] {
    return Paint(w, h, [&](Vec2 p) {
      float d = RoundedBox(p, centre, half, 30);
      float t = Mathf::Clamp01((p.y - 2) / 60);
      Color body = Color::Lerp(Color::Hex(0x140E26, 0.85f), Color::Hex(0x2E2452, 0.75f), SmoothStep(0, 0.6f, t));
      Color surface = Color::Lerp(Color::Hex(0xF0BE6A, 0.9f), body, Coverage(d + 3));
      return WithAlpha(surface, Coverage(d));
    });
  };
  // The slices take 62 of the 64 rows and 62 of the 128 columns, so nearly all the stretching is
  // along the bar.
  return {w, h, {31, 31, 31, 31}, {}, std::move(paint)};
}

Recipe BarFill() {
  const int w = 128, h = 64;
  // Smaller than the track's pill by 6 texels on every side; the 8 clear texels around it are what
  // the padding below reports.
  const Vec2 centre{64, 32}, half{56, 24};
  auto paint = [=] {
    return Paint(w, h, [&](Vec2 p) {
      float d = RoundedBox(p, centre, half, 24);
      float t = Mathf::Clamp01((p.y - 8) / 48);
      Color fill = Mix3(Color::Hex(0xFFF0A0), Color::Hex(0xFFC23D), Color::Hex(0xE57F1A), t);
      float gloss = Coverage(RoundedBox(p, {64, 20}, {48, 7}, 7)) * 0.45f;
      fill = Color::Lerp(fill, Color::White(), gloss);
      return WithAlpha(fill, Coverage(d));
    });
  };
  return {w, h, {31, 31, 31, 31}, Padding(8, 8, 8, 8), std::move(paint)};
}

}  // namespace engine::UiArtPaint
