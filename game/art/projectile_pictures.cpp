#include "game/art/projectile_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/ball_palette.h"
#include "game/art/paint.h"

namespace zindra::art {

namespace {

using engine::Mathf::PI;

// A soft halo of `c` behind a shot, so it reads on the dark water and on the stone paths.
Color Halo(Vec2 p, Color c, float strength) {
  return WithAlpha(c, std::exp(-p.SqrMagnitude() * 3.5f) * strength * SmoothStep(1.0f, 0.8f, p.Magnitude()));
}

// The glossy top of a round shot: a sharp highlight upper left.
Color Gloss(Vec2 p, float px, Vec2 at, float r) {
  return WithAlpha(Color::White(), Fill(SdEllipse(Rotate(p - at, -35), {r, r * 0.6f}), px) * 0.85f);
}

Color PaintDropAt(Vec2 p, float px) {
  // The drop points down, the way a falling shot travels; SdDrop points up.
  Vec2 q{p.x, -p.y - 0.05f};
  auto shape = [](Vec2 s) { return SdDrop(s * 1.35f) / 1.35f; };
  float d = shape(q);
  Color c = Halo(p, Color::Hex(0xfff0f8), 0.5f);
  if (d > 0.05f) return c;
  // Five diagonal bands in the ball colours, shaded as a sphere.
  const auto& colours = BallColours();
  float band = (p.x * 0.7f + p.y) * 2.2f + 2.5f;
  int i = std::clamp(static_cast<int>(std::floor(band)), 0, kNormalColourCount - 1);
  Vec3 n{p.x / 0.62f, p.y / 0.62f, 0};
  n.z = std::sqrt(std::max(0.05f, 1 - std::min(0.95f, n.x * n.x + n.y * n.y)));
  Color body = LitColour(colours[static_cast<size_t>(i)].base, n.Normalized(), 0.6f);
  // A thin light seam between bands.
  float seam = std::fabs(band - std::round(band));
  body = Mix(body, Color::White(), SmoothStep(0.08f, 0.0f, seam) * 0.5f);
  c = Over(c, WithAlpha(body, Fill(d, px)));
  c = Over(c, WithAlpha(Shade(body, 0.45f), Fill(std::fabs(d) - 0.02f, px) * 0.7f));
  return Over(c, Gloss(p, px, {-0.2f, 0.05f}, 0.16f));
}

Color SwirlSporeAt(Vec2 p, float px) {
  Color c = Halo(p, Color::Hex(0xd58aff), 0.7f);
  float r = p.Magnitude();
  float body = SdCircle(p, 0.56f);
  Vec3 n{p.x / 0.56f, p.y / 0.56f, 0};
  n.z = std::sqrt(std::max(0.05f, 1 - std::min(0.95f, n.x * n.x + n.y * n.y)));
  Color shell = LitColour(Mix(Color::Hex(0x8a3ad8), Color::Hex(0xff6ab8), 0.5f + 0.5f * p.x), n.Normalized(), 0.5f);
  c = Over(c, WithAlpha(shell, Fill(body, px)));
  // A spiral arm winding out from the centre: the ball's colours will keep turning.
  float angle = std::atan2(p.y, p.x);
  float turns = r / 0.5f * 2 * PI * 1.2f - angle;
  float arm = std::fabs(std::remainder(turns, 2 * PI)) * r / (2 * PI);
  c = Over(c, WithAlpha(Color::Hex(0xfff4ff), Fill(arm - 0.035f, px) * Fill(body + 0.06f, px)));
  // Little bristles round the rim, like a seed of the garden.
  for (int k = 0; k < 10; ++k) {
    Vec2 dir{std::cos(k * PI / 5), std::sin(k * PI / 5)};
    float bristle = SdSegment(p, dir * 0.56f, dir * 0.74f) - 0.025f;
    c = Over(c, WithAlpha(Color::Hex(0xf0c0ff), Fill(bristle, px) * 0.9f));
  }
  return Over(c, Gloss(p, px, {-0.2f, 0.22f}, 0.12f));
}

Color FrostOrbAt(Vec2 p, float px) {
  Color c = Halo(p, Color::Hex(0x9fe8ff), 0.8f);
  float body = SdCircle(p, 0.58f);
  Vec3 n{p.x / 0.58f, p.y / 0.58f, 0};
  n.z = std::sqrt(std::max(0.05f, 1 - std::min(0.95f, n.x * n.x + n.y * n.y)));
  Color ice = LitColour(Color::Hex(0x7cc8ea), n.Normalized(), 0.4f);
  c = Over(c, WithAlpha(ice, Fill(body, px) * 0.85f));
  // A six-armed snowflake with side twigs.
  float flake = 1e9f;
  for (int k = 0; k < 6; ++k) {
    Vec2 dir{std::cos(k * PI / 3 + PI / 6), std::sin(k * PI / 3 + PI / 6)};
    Vec2 side{-dir.y, dir.x};
    flake = std::min(flake, SdSegment(p, {0, 0}, dir * 0.42f));
    for (float s : {-1.0f, 1.0f}) flake = std::min(flake, SdSegment(p, dir * 0.24f, dir * 0.36f + side * (s * 0.1f)));
  }
  c = Over(c, WithAlpha(Color::Hex(0xf6feff), Fill(flake - 0.03f, px)));
  c = Over(c, WithAlpha(Color::White(), Fill(std::fabs(body) - 0.015f, px) * 0.7f));
  return Over(c, Gloss(p, px, {-0.22f, 0.24f}, 0.12f));
}

Color RocketAt(Vec2 p, float px) {
  // The canvas is twice as tall as wide; shapes work in a 1:2 box.
  Vec2 q{p.x, p.y * 0.5f};
  Color c = Color::Clear();
  auto fins = [](Vec2 s) {
    return std::min(SdTriangle(s, {-0.2f, -0.2f}, {-0.62f, -0.78f}, {-0.2f, -0.62f}),
                    SdTriangle(s, {0.2f, -0.2f}, {0.62f, -0.78f}, {0.2f, -0.62f}));
  };
  c = Over(c, Raised(q, px, fins, Color::Hex(0x2f8a6a), 0.06f));
  auto tube = [](Vec2 s) { return SdBox(s - Vec2{0, -0.15f}, {0.24f, 0.5f}, 0.04f); };
  // Paper stripes round the tube.
  Color paper = std::fmod(q.y + 10.0f, 0.24f) < 0.12f ? Color::Hex(0xe84a3a) : Color::Hex(0xfff1d0);
  c = Over(c, Raised(q, px, tube, paper, 0.08f));
  auto cone = [](Vec2 s) { return SdTriangle(s, {0, 0.92f}, {-0.27f, 0.36f}, {0.27f, 0.36f}); };
  c = Over(c, Raised(q, px, cone, Color::Hex(0xf2c23a), 0.06f));
  c = Over(c, WithAlpha(Color::White(), Fill(SdSegment(q, {-0.13f, 0.25f}, {-0.13f, -0.5f}) - 0.025f, px) * 0.45f));
  return c;
}

Color VineCageAt(Vec2 p, float px) {
  Color c = Color::Clear();
  float r = p.Magnitude();
  // A faint magic glow inside, so the caged boss reads as held.
  c = Over(c, WithAlpha(Color::Hex(0xffe08a), SmoothStep(0.9f, 0.2f, r) * 0.18f));
  // Two twisted vines running round.
  float angle = std::atan2(p.y, p.x);
  for (float phase : {0.0f, PI}) {
    float wave = 0.86f + 0.04f * std::sin(angle * 7 + phase);
    float vine = std::fabs(r - wave) - 0.035f;
    c = Over(c, WithAlpha(Mix(Color::Hex(0x2f6a3a), Color::Hex(0x78b84a), 0.5f + 0.5f * std::sin(angle * 7 + phase)),
                          Fill(vine, px)));
  }
  // Upright posts like a bird cage's bars, lit on the left.
  for (int k = -3; k <= 3; ++k) {
    float x = k * 0.24f;
    float half = std::sqrt(std::max(0.0f, 0.84f * 0.84f - x * x));
    float bar = SdSegment(p, {x, -half}, {x, half}) - 0.028f;
    Color wood = Mix(Color::Hex(0x6b4426), Color::Hex(0xc08a4a), SmoothStep(0.03f, -0.03f, p.x - x));
    c = Over(c, WithAlpha(wood, Fill(bar, px) * 0.95f));
  }
  // Leaves along the vines, and a lantern at the top.
  for (int k = 0; k < 8; ++k) {
    float a = k * PI / 4 + 0.3f;
    Vec2 at{std::cos(a) * 0.9f, std::sin(a) * 0.9f};
    c = Over(c, Raised(Rotate(p - at, -a * 180 / PI), px, [](Vec2 s) { return SdLeaf(s * 9.0f) / 9.0f; },
                       Color::Hex(0x58a860), 0.02f));
  }
  c = Over(c, WithAlpha(Color::Hex(0xffe8a0), std::exp(-(p - Vec2{0, 0.9f}).SqrMagnitude() * 90)));
  return c;
}

}  // namespace

void AddProjectilePictures(PictureSet& set) {
  set.Add(kPaintDropPicture, PaintSmooth(72, PaintDropAt), 0.5f);
  set.Add(kSwirlSporePicture, PaintSmooth(72, SwirlSporeAt), 0.5f);
  set.Add(kFrostOrbPicture, PaintSmooth(72, FrostOrbAt), 0.5f);
  set.Add(kRocketPicture, PaintSmooth(48, 96, RocketAt), 0.32f);
  set.Add(kVineCagePicture, PaintSmooth(192, VineCageAt), 2.2f);
}

}  // namespace zindra::art
