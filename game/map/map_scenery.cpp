#include "game/map/map_scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/art/paint.h"
#include "game/map/map_layout.h"
#include "game/map/map_zones.h"

namespace zindra {

namespace {

// The painting kit, and Color, Vec2 and Vec3 with it.
using namespace art;

float Fbm(Vec2 p, int seed) {
  return 0.55f * Noise(p, seed) + 0.3f * Noise(p * 2.1f, seed + 1) + 0.15f * Noise(p * 4.3f, seed + 2);
}

// A repeatable number in 0..1 for a grid cell.
float CellHash(int cx, int cy, int salt) {
  uint32_t h = static_cast<uint32_t>(cx) * 374761393u + static_cast<uint32_t>(cy) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float ShoreY(float x) { return 860 + 46 * std::sin(x / 97 + 0.5f) + 22 * std::sin(x / 41 + 1.3f); }

// Horizontal distance to the trail's centre line, corrected for its slope.
float TrailDistance(float x, float y) {
  float slope = (MapLayout::TrailX(y + 4) - MapLayout::TrailX(y - 4)) / 8;
  return std::fabs(x - MapLayout::TrailX(y)) / std::sqrt(1 + slope * slope);
}

// A sphere-ish bump's normal from a point inside a circle of radius r.
Vec3 DomeNormal(Vec2 q, float r) {
  Vec2 n = q / r;
  float z = std::sqrt(std::max(0.0f, 1 - n.SqrMagnitude()));
  return Vec3{n.x, n.y, z + 0.35f}.Normalized();
}

Color Shadow(Vec2 q, Vec2 offset, Vec2 radii, float strength) {
  float d = art::SdEllipse(q - offset, radii);
  return Color(0.07f, 0.05f, 0.16f, strength * (1 - SmoothStep(-radii.y * 0.5f, radii.y * 0.35f, d)));
}

Color Glow(Vec2 q, float radius, Color colour, float strength) {
  return WithAlpha(colour, strength * std::exp(-q.SqrMagnitude() / (radius * radius)));
}

// --- Decorations, each drawn around its own centre (q = point - centre) -------------------

Color Tree(Vec2 q, float s, float seed, Color leaf) {
  Color out = Shadow(q, {0.3f * s, -0.45f * s}, {1.05f * s, 0.6f * s}, 0.55f);
  const std::array<Vec2, 3> lobes = {Vec2{-0.35f * s, -0.1f * s}, Vec2{0.38f * s, -0.05f * s}, Vec2{0, 0.32f * s}};
  for (size_t i = 0; i < lobes.size(); ++i) {
    Vec2 lq = q - lobes[i];
    float r = s * (0.62f + 0.12f * static_cast<float>(i == 2));
    float d = lq.Magnitude() - r - 3 * (Noise(lq / 9.0f, static_cast<int>(seed * 50) + static_cast<int>(i)) - 0.5f);
    if (d > 1) continue;
    Color c = art::LitColour(leaf, DomeNormal(lq, r + 2), 0.8f);
    c = Shade(c, 0.85f + 0.3f * Noise(q / 6.0f, 9));
    out = Over(out, WithAlpha(c, Fill(d, 1.5f)));
  }
  return out;
}

// Up by the snowline, snow lies along the upper edges of each tier.
Color Pine(Vec2 q, float s, bool snowy) {
  Color out = Shadow(q, {0.35f * s, -0.9f * s}, {0.8f * s, 0.35f * s}, 0.5f);
  for (int tier = 0; tier < 3; ++tier) {
    float base = -0.9f * s + static_cast<float>(tier) * 0.5f * s, w = s * (0.75f - 0.18f * static_cast<float>(tier));
    float d = art::SdTriangle(q, {-w, base}, {w, base}, {0, base + 0.85f * s});
    if (d > 1) continue;
    float lit = SmoothStep(w, -w, q.x) * 0.55f + 0.15f;
    Color c = Mix(Hex(0x122a31), Hex(0x3d6b5a), lit * (1 - static_cast<float>(tier) * 0.1f));
    if (snowy) {
      float rim = SmoothStep(-6, -3, d);
      float upper = SmoothStep(base + 0.15f * s, base + 0.4f * s, q.y);
      c = Mix(c, Mix(Hex(0xe6ecf8), Hex(0x9aa8c8), SmoothStep(-w, w, q.x)), rim * upper * 0.9f);
    }
    out = Over(out, WithAlpha(c, Fill(d, 1.5f)));
  }
  return out;
}

Color Bush(Vec2 q, float s, float seed) {
  Color out = Shadow(q, {0.25f * s, -0.3f * s}, {0.75f * s, 0.42f * s}, 0.5f);
  float d = art::SdEllipse(q, {0.7f * s, 0.5f * s}) - 3 * (Noise(q / 7.0f, 17) - 0.5f);
  if (d > 1) return out;
  Color c = art::LitColour(Hex(0x336f48), DomeNormal(q, 0.7f * s), 0.7f);
  // Blossoms on a small grid over the bush.
  Vec2 cell{std::floor(q.x / 9), std::floor(q.y / 9)};
  float h = CellHash(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(seed * 1000));
  if (h > 0.55f) {
    Vec2 centre = (cell + Vec2{0.5f, 0.5f}) * 9;
    const Color blossoms[3] = {Hex(0xf7a8c6), Hex(0xfff0c8), Hex(0xffc85a)};
    Color b = blossoms[static_cast<int>(h * 1000) % 3];
    c = Mix(c, b, Fill((q - centre).Magnitude() - 2.6f, 1.2f));
  }
  return Over(out, WithAlpha(c, Fill(d, 1.5f)));
}

Color StoneLantern(Vec2 q) {
  Color out = Glow(q - Vec2{0, 26}, 60, Hex(0xffc46a), 0.32f);
  out = Over(out, Shadow(q, {10, -6}, {22, 9}, 0.5f));
  auto stone = [&](float d, Color face) {
    if (d > 1) return;
    out = Over(out, WithAlpha(Mix(face, Shade(face, 0.6f), SmoothStep(-8, 8, q.x)), Fill(d, 1.2f)));
  };
  stone(art::SdBox(q - Vec2{0, 2}, {15, 5}, 2), Hex(0x8d8a96));
  stone(art::SdBox(q - Vec2{0, 14}, {6, 9}), Hex(0x7d7a88));
  stone(art::SdBox(q - Vec2{0, 27}, {11, 7}, 2), Hex(0x8d8a96));
  float light = art::SdBox(q - Vec2{0, 27}, {6, 4.5f}, 1);
  if (light < 1) out = Over(out, WithAlpha(Hex(0xffe6a0), Fill(light, 1.2f)));
  stone(art::SdTriangle(q, {-19, 33}, {19, 33}, {0, 46}), Hex(0x9a97a4));
  return out;
}

Color PaperLantern(Vec2 q) {
  Color out = Glow(q - Vec2{0, 34}, 54, Hex(0xff9a58), 0.34f);
  out = Over(out, Shadow(q, {8, -4}, {12, 5}, 0.4f));
  float post = art::SdSegment(q, {0, 0}, {0, 44}) - 1.8f;
  if (post < 1) out = Over(out, WithAlpha(Hex(0x2a1f2a), Fill(post, 1.2f)));
  float body = art::SdEllipse(q - Vec2{0, 32}, {10, 12});
  if (body < 1) {
    Color c = Mix(Hex(0xffd08a), Hex(0xe2553a), SmoothStep(0, 10, std::fabs(q.x)));
    c = Mix(c, Hex(0x8a2a2a), 1 - Fill(std::fabs(q.y - 32) - 9.5f, 1));
    out = Over(out, WithAlpha(c, Fill(body, 1.2f)));
  }
  return out;
}

Color Rock(Vec2 q, float s) {
  Color out = Shadow(q, {0.3f * s, -0.3f * s}, {0.8f * s, 0.42f * s}, 0.45f);
  float d = art::SdEllipse(q, {0.7f * s, 0.48f * s}) - 2 * (Noise(q / 6.0f, 41) - 0.5f);
  if (d > 1) return out;
  Color c = art::LitColour(Hex(0x777c92), DomeNormal(q, 0.7f * s), 0.7f);
  c = Mix(c, Hex(0x4f7456), SmoothStep(0.55f, 0.7f, Noise(q / 8.0f, 43)) * SmoothStep(0, -s, q.x + q.y));
  return Over(out, WithAlpha(c, Fill(d, 1.3f)));
}

// A boulder broken from the mountains: a lit face and a shaded one, snow on its top.
Color Crag(Vec2 q, float s, float seed) {
  Color out = Shadow(q, {0.4f * s, -0.4f * s}, {1.0f * s, 0.42f * s}, 0.55f);
  const float peakX = (seed - 0.5f) * 0.5f * s;
  float d = std::min(art::SdTriangle(q, {-0.9f * s, -0.3f * s}, {0.85f * s, -0.35f * s}, {peakX, 0.55f * s}),
                     art::SdEllipse(q - Vec2{0, -0.22f * s}, {0.9f * s, 0.42f * s}));
  // Weathered: the edges broken up, no straight line left.
  d -= 4.0f * (Noise(q / 7.0f, 45) - 0.5f);
  if (d > 1) return out;
  // The ridge from the peak down splits the sunward face from the shaded one.
  const float ridge = peakX * (q.y + 0.4f * s) / (1.2f * s);
  const float shaded = SmoothStep(-2, 2, q.x - ridge);
  Color c = Mix(Hex(0x8c90a8), Hex(0x454862), shaded);
  c = Shade(c, 0.88f + 0.24f * Noise(q / 3.0f, 46));
  const float snowLine = 0.2f * s + 0.14f * s * (Noise({q.x / 7, 0.5f}, 47) - 0.5f);
  c = Mix(c, Mix(Hex(0xf0f4fc), Hex(0xa4b0d0), shaded), Fill(snowLine - q.y, 1.5f));
  return Over(out, WithAlpha(c, Fill(d, 1.3f)));
}

// Flat stones piled by walkers to mark the way over the high meadow.
Color Cairn(Vec2 q) {
  Color out = Shadow(q, {9, -5}, {22, 8}, 0.5f);
  struct Slab {
    Vec2 at, radii;
  };
  const Slab slabs[] = {{{0, 0}, {17, 7}}, {{-1, 10}, {13, 6}}, {{1, 19}, {10, 5}}, {{0, 27}, {6.5f, 4.5f}}};
  for (const Slab& slab : slabs) {
    const Vec2 sq = q - slab.at;
    float d = art::SdEllipse(sq, slab.radii) - 1.2f * (Noise(q / 3.0f, 48) - 0.5f);
    if (d > 1) continue;
    Color c = art::LitColour(Hex(0x8a8a9c), DomeNormal({sq.x, sq.y * slab.radii.x / slab.radii.y}, slab.radii.x + 1), 0.7f);
    out = Over(out, WithAlpha(c, Fill(d, 1.2f)));
  }
  return out;
}

Color Fireflies(Vec2 q, float seed) {
  Color out = Color::Clear();
  for (int i = 0; i < 6; ++i) {
    float a = CellHash(i, 7, static_cast<int>(seed * 999)), b = CellHash(i, 11, static_cast<int>(seed * 999));
    Vec2 at{(a - 0.5f) * 90, (b - 0.5f) * 90};
    Vec2 d = q - at;
    out = Over(out, Glow(d, 9, Hex(0xd8ff8a), 0.45f));
    out = Over(out, WithAlpha(Hex(0xf6ffd0), Fill(d.Magnitude() - 1.6f, 1)));
  }
  return out;
}

// --- The landscape ---------------------------------------------------------------------------

constexpr float kCell = 130;

struct Decoration {
  enum class Kind { None, Tree, Pine, Bush, StoneLantern, PaperLantern, Rock, Fireflies, Crag, Cairn } kind = Kind::None;
  Vec2 centre;
  float size = 0;
  float seed = 0;
  int zone = 0;
};

// What grows or stands in each zone: a cell whose number is below upTo[i] (and not below
// the one before) has kinds[i], the rest the last kind.
struct ZoneDecorations {
  std::array<float, 3> upTo;
  std::array<Decoration::Kind, 4> kinds;
};

using Kind = Decoration::Kind;
constexpr std::array<ZoneDecorations, 5> kZoneDecorations = {{
    {{0.4f, 0.65f, 0.8f}, {Kind::Tree, Kind::Bush, Kind::StoneLantern, Kind::Rock}},
    {{0.42f, 0.67f, 0.88f}, {Kind::Bush, Kind::StoneLantern, Kind::Tree, Kind::Rock}},
    {{0.45f, 0.65f, 0.85f}, {Kind::Tree, Kind::PaperLantern, Kind::Bush, Kind::Rock}},
    {{0.5f, 0.7f, 0.82f}, {Kind::Pine, Kind::Fireflies, Kind::StoneLantern, Kind::Rock}},
    {{0.32f, 0.6f, 0.74f}, {Kind::Crag, Kind::Pine, Kind::Cairn, Kind::Rock}},
}};

Kind DecorationKind(int zone, float pick) {
  const ZoneDecorations& decorations = kZoneDecorations[static_cast<size_t>(zone)];
  for (size_t i = 0; i < decorations.upTo.size(); ++i)
    if (pick < decorations.upTo[i]) return decorations.kinds[i];
  return decorations.kinds.back();
}

}  // namespace

namespace {

// Design pixels over which an edge blends: about one texel of the painted pieces.
constexpr float kEdge = 2;

// The evening sky: warm at the horizon, deep violet above, the first stars and the moon.
Color SkyAt(float x, float y, float horizon, float contentHeight) {
  float t = std::clamp((y - horizon) / std::max(contentHeight - horizon, 1.0f), 0.0f, 1.0f);
  Color c = t < 0.3f ? Mix(Hex(0xf7ae72), Hex(0xd8727c), t / 0.3f)
                     : (t < 0.6f ? Mix(Hex(0xd8727c), Hex(0x7a4a8c), (t - 0.3f) / 0.3f)
                                 : Mix(Hex(0x7a4a8c), Hex(0x2b2458), (t - 0.6f) / 0.4f));
  float cloud = SmoothStep(0.55f, 0.75f, Fbm({x / 240, y / 45}, 27)) * SmoothStep(0.7f, 0.2f, t);
  c = Mix(c, Hex(0xffc6a8), cloud * 0.45f);
  Vec2 moon{505, contentHeight - 230};
  float md = (Vec2{x, y} - moon).Magnitude();
  c = Over(c, Glow(Vec2{md, 0}, 110, Hex(0xffe2c0), 0.35f));
  if (md < 46) c = Mix(c, Mix(Hex(0xfff6dc), Hex(0xf0d8b0), Noise({x / 12, y / 12}, 29)), Fill(md - 44, 1.5f));
  int sx = static_cast<int>(std::floor(x / 16)), sy = static_cast<int>(std::floor(y / 16));
  float h = CellHash(sx, sy, 31);
  if (h > 0.9f && t > 0.35f && md > 60) {
    Vec2 star{(static_cast<float>(sx) + CellHash(sx, sy, 32)) * 16, (static_cast<float>(sy) + CellHash(sx, sy, 33)) * 16};
    float sd = (Vec2{x, y} - star).Magnitude();
    c = Mix(c, Hex(0xfff8e8), Fill(sd - 0.6f - 1.2f * (h - 0.9f) * 10, 1.2f) * SmoothStep(0.35f, 0.7f, t));
  }
  return c;
}

// Far mountains in the last light, their peaks rimmed warm, misty at their feet.
Color MountainsAt(float x, float y, float farRidge, float nearRidge) {
  float fromTop = (farRidge - y) / 240;
  Color c = Mix(Hex(0x8a6aa2), Hex(0x4a3d72), SmoothStep(0, 1, fromTop));
  c = Mix(c, Hex(0xffb08a), (1 - SmoothStep(0, 6, farRidge - y)) * 0.5f);
  // Lit faces toward the sun on the left, shaded ones to the right.
  float face = Noise({x / 60, y / 120}, 23) - Noise({x / 60 + 0.4f, y / 120}, 23);
  c = Mix(c, face > 0 ? Hex(0xb08ab8) : Hex(0x3a3060), std::min(std::fabs(face) * 2.5f, 1.0f) * 0.35f * (1 - fromTop));
  return Mix(c, Hex(0xe0909a), SmoothStep(nearRidge + 160, nearRidge, y) * 0.35f);
}

// Sharp-topped ridges: folded noise, 0..1.
float Ridges(float x) {
  float n = 1 - std::fabs(2 * Noise({x, 0.7f}, 22) - 1);
  float m = 1 - std::fabs(2 * Noise({x * 2.3f, 1.7f}, 24) - 1);
  return std::pow(n, 1.6f) * 0.75f + m * 0.25f;
}

// The lake and the land, blended across the water line.
Color WaterAt(float x, float y, float shore) {
  float depth = std::clamp((shore - y) / 700, 0.0f, 1.0f);
  Color c = Mix(Hex(0x2e7a7c), Hex(0x143a52), depth);
  float ripple = Noise({x / 55, y / 10}, 35);
  c = Mix(c, Hex(0x8fd6d0), SmoothStep(0.62f, 0.72f, ripple) * 0.2f);
  float glint = Noise({x / 26, y / 5}, 36);
  c = Mix(c, Hex(0xf4b884), SmoothStep(0.7f, 0.85f, glint) * (0.15f + 0.25f * (1 - depth)));
  return Mix(c, Hex(0xd6f2e8), (1 - SmoothStep(0, 18, shore - y)) * 0.55f);
}

// The ground of each zone: its turf and the flowers dotted in it (one cell in `speckRarity`
// has one).
struct GroundLook {
  Color dark, light;
  float speckRarity;
  std::array<Color, 3> petals;
};

constexpr std::array<GroundLook, 5> kGroundLooks = {{
    // The shore garden.
    {Color::Hex(0x2c5644), Color::Hex(0x4a7c52), 0.94f, {Color::Hex(0xf2a2c0), Color::Hex(0xfff0c0), Color::Hex(0xb8a2f0)}},
    // The flower garden: fresher turf, flowers everywhere.
    {Color::Hex(0x30603f), Color::Hex(0x5e9656), 0.9f, {Color::Hex(0xf2a2c0), Color::Hex(0xffe08a), Color::Hex(0xff9a7a)}},
    // The groves: deeper, mossier green under the trees.
    {Color::Hex(0x234c42), Color::Hex(0x3e7052), 0.95f, {Color::Hex(0xfff0c0), Color::Hex(0xb8a2f0), Color::Hex(0xf2a2c0)}},
    // The pine wood: a floor of moss and needles.
    {Color::Hex(0x1c3a38), Color::Hex(0x33584a), 0.975f, {Color::Hex(0xe8f2d0), Color::Hex(0xd8ff9a), Color::Hex(0xfff0c0)}},
    // The high meadow: short turf, gentians and edelweiss.
    {Color::Hex(0x34524c), Color::Hex(0x587466), 0.93f, {Color::Hex(0x7a96ff), Color::Hex(0xf2f4ff), Color::Hex(0xc0a8f8)}},
}};

Color LandAt(float x, float y, float shore, int zone) {
  const GroundLook& look = kGroundLooks[static_cast<size_t>(zone)];
  float above = y - shore;
  float g = Fbm({x / 90, y / 90}, 37);
  Color c = Mix(look.dark, look.light, g);
  c = Mix(c, Hex(0x2b2f52), Noise({x / 260, y / 260}, 38) * 0.4f);
  c = Shade(c, 0.92f + 0.14f * Noise({x / 5, y / 5}, 39));
  if (zone == 3) {
    // Drifts of fallen needles, rust under the moss.
    c = Mix(c, Hex(0x5a4638), SmoothStep(0.58f, 0.75f, Fbm({x / 70, y / 40}, 55)) * 0.45f);
  } else if (zone == 4) {
    // Scree and old snow breaking through the turf.
    c = Mix(c, Mix(Hex(0x5c6074), Hex(0x8a8ea2), Noise({x / 4, y / 4}, 56)),
            SmoothStep(0.6f, 0.68f, Fbm({x / 110, y / 70}, 57)) * 0.8f);
    // Old snow in the hollows, grey-blue at its thin edges.
    const float snow = Fbm({x / 120 + 3.1f, y / 80}, 58);
    c = Mix(c, Mix(Hex(0x8a96b4), Hex(0xdce4f2), SmoothStep(0.7f, 0.78f, snow)), Fill((0.69f - snow) * 120, 2) * 0.85f);
  }
  float sand = 1 - SmoothStep(22, 38, above);
  c = Mix(c, Mix(Hex(0x8a6a58), Hex(0xc79d74), SmoothStep(0, 14, above)), sand);
  int fx = static_cast<int>(std::floor(x / 11)), fy = static_cast<int>(std::floor(y / 11));
  float fh = CellHash(fx, fy, 40);
  if (above > 50 && fh > look.speckRarity) {
    Vec2 speck{(static_cast<float>(fx) + 0.5f) * 11, (static_cast<float>(fy) + 0.5f) * 11};
    c = Mix(c, look.petals[static_cast<size_t>(fh * 997) % 3], Fill((Vec2{x, y} - speck).Magnitude() - 1.8f, 1.2f) * 0.9f);
  }
  return c;
}

// The land across two zones: the turn from one to the next wanders with the lie of the land
// instead of running straight across the map.
Color ZonedLandAt(float x, float y, float shore) {
  const MapZoneMix mix = MapZones::At(y);
  if (mix.blend <= 0) return LandAt(x, y, shore, mix.lower);
  const float wobble = (Fbm({x / 120, y / 120}, 59) - 0.5f) * 2.4f * mix.blend * (1 - mix.blend);
  const float t = std::clamp(mix.blend + wobble, 0.0f, 1.0f);
  return Mix(LandAt(x, y, shore, mix.lower), LandAt(x, y, shore, mix.upper), t);
}

Color Shoreline(float x, float y, float shore) {
  const float d = y - shore;
  if (d < -kEdge) return WaterAt(x, y, shore);
  if (d > kEdge) return ZonedLandAt(x, y, shore);
  return Mix(WaterAt(x, y, shore), ZonedLandAt(x, y, shore), SmoothStep(-kEdge, kEdge, d));
}

}  // namespace

engine::Color MapScenery::At(float x, float y) const {
  const float horizon = contentHeight - 470;
  const float nearRidge = horizon - 40 + 90 * Fbm({x / 150, 0.3f}, 21);
  const float farRidge = horizon + 20 + 170 * Ridges(x / 210);
  const float midRidge = horizon - 10 + 90 * Ridges(x / 120 + 7.3f);
  if (y < nearRidge - kEdge) return Ground(x, y, nearRidge);
  Color upper = SkyAt(x, y, horizon, contentHeight);
  if (y < farRidge + kEdge)
    upper = Mix(MountainsAt(x, y, farRidge, nearRidge), upper, SmoothStep(-kEdge, kEdge, y - farRidge));
  // A nearer, darker range in front, the dusk haze between the two.
  if (y < midRidge + kEdge) {
    Color mid = Shade(MountainsAt(x, y, midRidge, nearRidge), 0.72f);
    upper = Mix(Mix(mid, Hex(0x3a2f5e), 0.35f), upper, SmoothStep(-kEdge, kEdge, y - midRidge));
  }
  if (y > nearRidge + kEdge) return upper;
  return Mix(Ground(x, y, nearRidge), upper, SmoothStep(-kEdge, kEdge, y - nearRidge));
}

engine::Color MapScenery::Ground(float x, float y, float nearRidge) const {
  const float shore = ShoreY(x);
  const bool water = y < shore;
  Color c = Shoreline(x, y, shore);
  // The trail: a sandy path on land, stepping pebbles across the water.
  const float trailEnd = lastStoneY + 30;
  if (y < trailEnd + 40) {
    float d = TrailDistance(x, y);
    float fade = SmoothStep(trailEnd + 40, trailEnd, y);
    if (!water || y > shore - 6) {
      float edge = SmoothStep(30, 22, d);
      c = Mix(c, Shade(c, 0.7f), SmoothStep(34, 24, d) * 0.6f * fade);
      Color path = Mix(Hex(0xd9bc90), Hex(0xb28c68), Noise({x / 14, y / 14}, 41));
      int px = static_cast<int>(std::floor((x - MapLayout::TrailX(y)) / 13)), py = static_cast<int>(std::floor(y / 13));
      if (CellHash(px, py, 42) > 0.8f) path = Shade(path, 0.82f);
      path = Mix(path, Hex(0x7d5e4a), SmoothStep(17, 23, d));
      c = Mix(c, path, edge * fade);
    } else {
      float step = std::fmod(y + 2000, 46.0f) - 23;
      float nearStone = std::fmod(y - MapLayout::kFirstStoneY + 2000 * MapLayout::kStoneSpacing, MapLayout::kStoneSpacing);
      nearStone = std::min(nearStone, MapLayout::kStoneSpacing - nearStone);
      if (nearStone > 60) {
        Vec2 q{x - MapLayout::TrailX(y - step), step};
        float pd = art::SdEllipse(q, {14, 9});
        c = Mix(c, Shade(c, 0.55f), (1 - SmoothStep(-2, 8, art::SdEllipse(q - Vec2{3, -4}, {15, 9})) ) * 0.6f);
        if (pd < 1) {
          Color pebble = art::LitColour(Hex(0xa89e94), DomeNormal(q, 15), 0.6f);
          c = Mix(c, pebble, Fill(pd, 1.3f));
        }
      }
    }
  }

  // Lily pads on the lake; on land what grows and stands in the zone.
  const int cx = static_cast<int>(std::floor(x / kCell)), cy = static_cast<int>(std::floor(y / kCell));
  std::array<Decoration, 9> found{};
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int gx = cx + dx, gy = cy + dy;
      float h = CellHash(gx, gy, 50), kind = CellHash(gx, gy, 51);
      Decoration deco;
      deco.centre = {(static_cast<float>(gx) + 0.25f + 0.5f * CellHash(gx, gy, 52)) * kCell,
                     (static_cast<float>(gy) + 0.25f + 0.5f * CellHash(gx, gy, 53)) * kCell};
      deco.seed = h;
      float cShore = ShoreY(deco.centre.x);
      bool onLand = deco.centre.y > cShore + 70;
      bool onLake = deco.centre.y < cShore - 40;
      if (TrailDistance(deco.centre.x, deco.centre.y) < (onLake ? 80.0f : 105.0f)) continue;
      if (deco.centre.y > nearRidge - 70 && !onLake) continue;
      if (h < 0.22f) continue;
      if (onLake) {
        deco.kind = Decoration::Kind::None;
        deco.size = 18 + 12 * kind;
        // Lily pads are drawn with the water below.
        Vec2 q = Vec2{x, y} - deco.centre;
        if (water) {
          float r = deco.size;
          float ang = std::atan2(q.y, q.x) - kind * 6.28f;
          float notch = std::fabs(std::remainder(ang, 6.2831853f)) < 0.22f ? 1.0f : 0.0f;
          float pd = q.Magnitude() - r;
          c = Mix(c, Shade(c, 0.6f), (1 - SmoothStep(-4, 6, (q - Vec2{4, -4}).Magnitude() - r)) * 0.5f);
          if (pd < 1 && notch < 0.5f) {
            Color pad = Mix(Hex(0x3f8550), Hex(0x5fa660), SmoothStep(r, -r, q.x - q.y));
            pad = Mix(pad, Hex(0x2d6a45), (1 - SmoothStep(0.6f, 1.6f, std::fabs(std::sin(ang * 4)) * q.Magnitude())) * 0.45f);
            c = Mix(c, pad, Fill(pd, 1.3f));
          }
          if (h > 0.62f) {
            Vec2 fq = q - Vec2{r * 0.25f, r * 0.1f};
            float petals = art::SdStar(fq, r * 0.52f, r * 0.24f, 6, kind * 60);
            if (petals < 1) {
              Color petal = Mix(Hex(0xffd9e6), Hex(0xee7fa6), SmoothStep(0, r * 0.5f, fq.Magnitude()));
              c = Mix(c, petal, Fill(petals, 1.2f));
              c = Mix(c, Hex(0xffe27a), Fill(fq.Magnitude() - r * 0.12f, 1.2f));
            }
          }
        }
        continue;
      }
      if (!onLand) continue;
      // Across a zone boundary each decoration takes one zone or the other, more of the
      // upper one the higher it stands.
      const MapZoneMix mix = MapZones::At(deco.centre.y);
      deco.zone = CellHash(gx, gy, 54) < mix.blend ? mix.upper : mix.lower;
      deco.kind = DecorationKind(deco.zone, kind);
      deco.size = deco.kind == Decoration::Kind::Tree   ? 42 + 18 * h
                  : deco.kind == Decoration::Kind::Pine ? (deco.zone == 4 ? 36 : 46) + 16 * h
                  : deco.kind == Decoration::Kind::Crag ? 40 + 16 * h
                                                        : 26 + 10 * h;
      found[static_cast<size_t>(count++)] = deco;
    }
  // Farther (higher) things first, so nearer ones stand in front.
  std::sort(found.begin(), found.begin() + count,
            [](const Decoration& a, const Decoration& b) { return a.centre.y > b.centre.y; });
  for (int i = 0; i < count; ++i) {
    const Decoration& deco = found[static_cast<size_t>(i)];
    Vec2 q = Vec2{x, y} - deco.centre;
    if (q.SqrMagnitude() > 110 * 110) continue;
    Color layer = Color::Clear();
    switch (deco.kind) {
      case Decoration::Kind::Tree:
        layer = Tree(q, deco.size, deco.seed, deco.zone < 2 ? Hex(0x2f6a4e) : Hex(0x24584c));
        break;
      case Decoration::Kind::Pine: layer = Pine(q, deco.size, deco.zone == 4); break;
      case Decoration::Kind::Crag: layer = Crag(q, deco.size, deco.seed); break;
      case Decoration::Kind::Cairn: layer = Cairn(q); break;
      case Decoration::Kind::Bush: layer = Bush(q, deco.size, deco.seed); break;
      case Decoration::Kind::StoneLantern: layer = StoneLantern(q); break;
      case Decoration::Kind::PaperLantern: layer = PaperLantern(q); break;
      case Decoration::Kind::Rock: layer = Rock(q, deco.size); break;
      case Decoration::Kind::Fireflies: layer = Fireflies(q, deco.seed); break;
      case Decoration::Kind::None: break;
    }
    if (layer.a > 0) c = Over(c, layer);
  }

  // Toward the hills the land darkens into their silhouette; higher up the light cools.
  c = Mix(c, Hex(0x2a3050), SmoothStep(nearRidge - 420, nearRidge, y) * 0.85f);
  float night = SmoothStep(1400, 9000, y);
  c = Mix(c, Mix(Shade(c, 0.7f), Hex(0x1e2a52), 0.3f), night * 0.55f);
  c = Mix(c, Hex(0xf0a070), (1 - SmoothStep(0, 500, y)) * 0.08f);
  c.a = 1;
  return c;
}

engine::Image MapScenery::Paint(const engine::Rect& area, int texelWidth, int texelHeight) const {
  engine::Image image(texelWidth, texelHeight);
  const float sx = area.width / static_cast<float>(texelWidth), sy = area.height / static_cast<float>(texelHeight);
  for (int row = 0; row < texelHeight; ++row) {
    const float y = area.y + area.height - (static_cast<float>(row) + 0.5f) * sy;
    for (int col = 0; col < texelWidth; ++col) {
      const float x = area.x + (static_cast<float>(col) + 0.5f) * sx;
      const float inside = std::min(x - area.x, area.x + area.width - x);
      image.SetPixel(col, row, Mix(kSurround, At(x, y), SmoothStep(0, kSideFade, inside)));
    }
  }
  return image;
}

}  // namespace zindra
