#include "game/art/cannon_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "game/art/paint.h"

namespace zindra::art {

namespace {

using Sdf = std::function<float(Vec2)>;

// Cast bronze with a warm lit face, deep shade and verdigris in the creases.
const Color kBronze = Color::Hex(0xb8793a);
const Color kBronzeLight = Color::Hex(0xe9b872);
const Color kBronzeDeep = Color::Hex(0x6a3c1c);
const Color kVerdigris = Color::Hex(0x4f9f8c);

struct CannonPicture {
  int pixels;
  float worldSize;
  std::function<Color(Vec2 p, float px)> paint;
};

// A petal pointing along +y from `base` to `base + length`: two circle arcs meeting in a
// point at the tip.
float SdPetal(Vec2 p, float base, float length, float width) {
  const float half = length / 2;
  // Circles through both ends of the petal and its widest point.
  const float radius = (half * half + width * width) / (2 * width);
  const float offset = radius - width;
  Vec2 q{p.x, p.y - base - half};
  return std::max(SdCircle(q - Vec2{offset, 0}, radius), SdCircle(q + Vec2{offset, 0}, radius));
}

float SdRing(Vec2 p, float baseRadius, float length, float width, int count, float turnDegrees) {
  // Petal k sees the point turned back by k steps; one step's turn applied again and
  // again spares a sine and cosine per petal, and this runs for every sample of a picture.
  const Vec2 step = Rotate({1, 0}, -360.0f / static_cast<float>(count));
  Vec2 q = Rotate(p, -turnDegrees);
  float d = 1e9f;
  for (int k = 0; k < count; ++k) {
    d = std::min(d, SdPetal(q, baseRadius, length, width));
    q = {step.x * q.x - step.y * q.y, step.y * q.x + step.x * q.y};
  }
  return d;
}

// Bronze over a raised shape, with a little verdigris gathered along its edge.
Color Cast(Vec2 p, float px, const Sdf& sdf, Color face, float bevel) {
  Color c = Raised(p, px, sdf, face, bevel);
  if (c.a <= 0) return c;
  const float crease = SmoothStep(0.05f, 0.0f, -sdf(p)) * 0.35f * Noise(p * 9, 3);
  return WithAlpha(Mix(c, kVerdigris, crease), c.a);
}

Color ShadowAt(Vec2 p, float /*px*/) {
  const float d = SdEllipse(p, {0.9f, 0.78f});
  return WithAlpha(Color::Hex(0x1a1030), 0.45f * SmoothStep(0.12f, -0.35f, d));
}

// The open lotus: an outer ring of broad petals, an inner ring between them, a dark
// hollow where the turret sits.
Color LotusAt(Vec2 p, float px) {
  Color c = Color::Clear();
  c = Over(c, WithAlpha(Color::Hex(0x1a1030), 0.35f * Fill(SdRing(p - Vec2{0.04f, -0.05f}, 0.28f, 0.7f, 0.2f, 8, 0), 0.06f)));
  c = Over(c, Cast(p, px, [](Vec2 q) { return SdRing(q, 0.28f, 0.7f, 0.2f, 8, 0); }, Shade(kBronze, 0.68f), 0.14f));
  c = Over(c, Cast(p, px, [](Vec2 q) { return SdRing(q, 0.22f, 0.58f, 0.17f, 8, 22.5f); }, Shade(kBronze, 0.84f), 0.12f));
  // Engraved veins down the middle of every inner petal.
  const float onInnerPetal = Fill(SdRing(p, 0.22f, 0.58f, 0.17f, 8, 22.5f), px);
  for (int k = 0; k < 8; ++k) {
    Vec2 q = Rotate(p, -(22.5f + 45.0f * k));
    const float vein = SdSegment(q, {0, 0.32f}, {0, 0.68f});
    c = Over(c, WithAlpha(kBronzeDeep, 0.5f * Fill(vein - px * 1.2f, px) * onInnerPetal));
  }
  c = Over(c, WithAlpha(Color::Hex(0x24140c), Fill(SdCircle(p, 0.4f), px * 1.5f)));
  return c;
}

// The turret, pointing up: two swept petals behind, the barrel with its muzzle ring, and
// the domed bud on top of them.
Color TurretAt(Vec2 p, float px) {
  Color c = Color::Clear();
  // Drop shadow of the whole turret.
  auto outline = [](Vec2 q) {
    return std::min({SdCircle(q, 0.46f), SdBox(q - Vec2{0, 0.5f}, {0.19f, 0.36f}, 0.06f),
                     SdPetal(Rotate(q, 38), 0.1f, 0.62f, 0.16f), SdPetal(Rotate(q, -38), 0.1f, 0.62f, 0.16f)});
  };
  c = Over(c, WithAlpha(Color::Hex(0x1a1030), 0.4f * Fill(outline(p - Vec2{0.05f, -0.06f}), px * 4)));
  for (float turn : {38.0f, -38.0f})
    c = Over(c, Cast(p, px, [turn](Vec2 q) { return SdPetal(Rotate(q, turn), 0.1f, 0.62f, 0.16f); }, Mix(kBronze, kBronzeLight, 0.45f), 0.1f));

  // The barrel is a cylinder seen from above: lit across its width.
  const float barrel = SdBox(p - Vec2{0, 0.5f}, {0.19f, 0.36f}, 0.06f);
  if (float cover = Fill(barrel, px * 1.2f); cover > 0) {
    const float nx = std::clamp(p.x / 0.19f, -1.0f, 1.0f);
    const Vec3 normal{nx, 0, std::sqrt(std::max(0.0f, 1 - nx * nx))};
    Color metal = LitColour(kBronze, normal, 0.8f);
    metal = Mix(metal, kBronzeLight, Specular(normal, 24) * 0.6f);
    // Bands cast round the barrel.
    for (float y : {0.42f, 0.62f}) metal = Mix(metal, kBronzeDeep, 0.55f * Fill(std::fabs(p.y - y) - 0.012f, px));
    c = Over(c, WithAlpha(metal, cover));
  }
  c = Over(c, Cast(p, px, [](Vec2 q) { return SdBox(q - Vec2{0, 0.82f}, {0.25f, 0.07f}, 0.05f); }, kBronzeLight, 0.06f));

  // The bud: a glossy bronze dome with a band of verdigris petals round it.
  SphereHit hit = HitSphere(p, {}, 0.46f, px);
  if (hit.coverage > 0) {
    Color dome = LitColour(kBronze, hit.normal, 0.75f);
    dome = Mix(dome, Color::Hex(0xfff1d0), Specular(hit.normal, 40) * 0.75f);
    const float inner = SdRing(p, 0.02f, 0.36f, 0.11f, 6, 0);
    dome = Mix(dome, Mix(kVerdigris, kBronzeLight, 0.25f), 0.45f * Fill(inner, px * 1.5f));
    c = Over(c, WithAlpha(dome, hit.coverage));
  }
  // A gem on the crown, as a sight along the barrel.
  c = Over(c, WithAlpha(Color::Hex(0x7fe3d0), Fill(SdCircle(p - Vec2{0, 0.18f}, 0.07f), px)));
  c = Over(c, WithAlpha(Color::Hex(0xf4fffb), 0.8f * Fill(SdCircle(p - Vec2{-0.02f, 0.2f}, 0.025f), px)));
  return c;
}

// A small six-petal cup for the next ball.
Color CupAt(Vec2 p, float px) {
  Color c = WithAlpha(Color::Hex(0x1a1030), 0.35f * Fill(SdCircle(p - Vec2{0.05f, -0.06f}, 0.85f), 0.15f));
  c = Over(c, Cast(p, px, [](Vec2 q) { return SdRing(q, 0.2f, 0.76f, 0.26f, 6, 30); }, Shade(kBronze, 0.85f), 0.16f));
  c = Over(c, Cast(p, px, [](Vec2 q) { return SdRing(q, 0.14f, 0.6f, 0.22f, 6, 0); }, kBronze, 0.14f));
  c = Over(c, WithAlpha(Color::Hex(0x24140c), Fill(SdCircle(p, 0.5f), px * 1.5f)));
  return c;
}

const std::map<std::string, CannonPicture>& Pictures() {
  static const std::map<std::string, CannonPicture> pictures = {
      {kCannonShadowPicture, {96, 1.9f, ShadowAt}},
      {kCannonLotusPicture, {192, 1.9f, LotusAt}},
      {kCannonTurretPicture, {192, 1.8f, TurretAt}},
      {kCannonCupPicture, {64, 0.62f, CupAt}},
  };
  return pictures;
}

engine::Image Paint(const CannonPicture& picture) {
  Canvas canvas(picture.pixels, picture.pixels);
  const float px = canvas.pixel();
  canvas.LayerSmooth([&](Vec2 p) { return picture.paint(p, px); });
  return canvas.ToImage();
}

}  // namespace

void AddCannonPictures(PictureSet& set) {
  for (const auto& [name, picture] : Pictures()) {
    const CannonPicture* source = &picture;
    set.Add(name, Painter{picture.pixels, picture.pixels, [source] { return Paint(*source); }},
            Vec2{picture.worldSize, picture.worldSize});
  }
}

engine::Image PaintCannonPicture(const std::string& name) {
  auto known = Pictures().find(name);
  return known == Pictures().end() ? engine::Image{} : Paint(known->second);
}

}  // namespace zindra::art
