#include "game/art/stand_boss_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/boss_paint.h"
#include "game/art/paint.h"

namespace zindra::art {

namespace {

Color Wood(Vec2 p, int seed) {
  float grain = 0.5f + 0.5f * std::sin(p.y * 34 + Noise(p * 4.0f, seed) * 6);
  return Mix(Color::Hex(0x7a4a26), Color::Hex(0xb47a42), 0.35f + 0.45f * grain);
}

// A spoked cart wheel of radius `r` at `at`.
Color Wheel(Vec2 p, float px, Vec2 at, float r) {
  Vec2 q = p - at;
  Color c = Raised(q, px, [r](Vec2 s) { return std::fabs(SdCircle(s, r * 0.82f)) - r * 0.18f; }, Color::Hex(0x5a3418),
                   0.05f);
  float spokes = 1e9f;
  for (int k = 0; k < 3; ++k) spokes = std::min(spokes, SdSegment(Rotate(q, k * 60.0f), {-r * 0.7f, 0}, {r * 0.7f, 0}));
  c = Over(c, WithAlpha(Color::Hex(0x8a5a2e), Fill(spokes - r * 0.07f, px)));
  return Over(c, Raised(q, px, [r](Vec2 s) { return SdCircle(s, r * 0.2f); }, Color::Hex(0xc99a4a), 0.03f));
}

// Seed thrower: a wooden cart on two wheels with a leafy tuft, grinning; its throwing arm
// is a part of its own.
Color SeedCart(Vec2 p, float px) {
  Color c = Color::Clear();
  // A tuft of leaves fanning out of the lid.
  for (int i = 0; i < 4; ++i) {
    float a = 45 + i * 30.0f;
    Vec2 q = Rotate(p - Vec2{-0.22f, 0.36f}, 90 - a);
    c = Over(c, Raised(q - Vec2{0, 0.2f}, px, [](Vec2 r) { return SdEllipse(r, {0.08f, 0.2f}); },
                       Mix(Color::Hex(0x3f8a3a), Color::Hex(0x8fd06a), (i % 2) * 0.6f + 0.2f), 0.06f));
  }
  auto body = [](Vec2 q) { return SdBox(q - Vec2{0, -0.08f}, {0.7f, 0.46f}, 0.16f); };
  c = Over(c, Raised(p, px, body, Wood(p, 11), 0.1f));
  for (float y : {-0.3f, 0.1f})
    c = Over(c, WithAlpha(Color::Hex(0x4a2a14), Fill(std::fabs(p.y - y) - 0.012f, px) * Fill(body(p) + 0.05f, px)));
  // Iron bands with rivets.
  for (float x : {-0.52f, 0.52f}) {
    c = Over(c, Raised(p - Vec2{x, -0.08f}, px, [](Vec2 q) { return SdBox(q, {0.06f, 0.44f}, 0.02f); },
                       Color::Hex(0x6a6470), 0.03f));
    for (float y : {-0.4f, 0.24f})
      c = Over(c, Raised(p - Vec2{x, y}, px, [](Vec2 q) { return SdCircle(q, 0.035f); }, Color::Hex(0xd8d0c0), 0.02f));
  }
  c = Over(c, Wheel(p, px, {-0.46f, -0.64f}, 0.27f));
  c = Over(c, Wheel(p, px, {0.46f, -0.64f}, 0.27f));
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.22f, 0.04f}, 0.13f, Color::Hex(0x8aff4a), side * -0.6f, Color::Hex(0x6a3a1a)));
  c = Over(c, Grin(p, px, {0, -0.24f}, 0.22f, Color::Hex(0x3a1a0a)));
  return c;
}

// The throwing arm: a beam with a bowl holding a glowing seed; its foot is the pivot.
Color SeedArm(Vec2 p, float px) {
  Color c = Raised(p, px, [](Vec2 q) { return SdSegment(q, {0, -1.4f}, {0, 0.8f}) - 0.16f; }, Wood(p, 12), 0.06f);
  c = Over(c, Raised(p - Vec2{0, -0.2f}, px, [](Vec2 q) { return SdBox(q, {0.22f, 0.06f}, 0.02f); },
                     Color::Hex(0x6a6470), 0.03f));
  c = Over(c, Dome(p, px, [](Vec2 q) { return std::max(SdCircle(q - Vec2{0, 1.05f}, 0.55f), -(q.y - 1.05f) - 0.08f); },
                   {0, 1.05f}, 0.55f, Color::Hex(0x8a5a2e)));
  c = Over(c, WithAlpha(Color::Hex(0xb6ff6a), std::exp(-(p - Vec2{0, 1.18f}).SqrMagnitude() * 14) * 0.8f));
  c = Over(c, Dome(p, px, [](Vec2 q) { return SdEllipse(q - Vec2{0, 1.2f}, {0.22f, 0.26f}); }, {0, 1.2f}, 0.3f,
                   Color::Hex(0x7ad04a)));
  return c;
}

// Ember kiln: a round clay kiln on a stout foot, with brick bands, a rim round its top, a
// glowing mouth, and two chimneys (parts of their own) on its shoulders.
Color EmberKiln(Vec2 p, float px) {
  Color c = WithAlpha(Color::Hex(0xff8a3a), std::exp(-p.SqrMagnitude() * 2.4f) * 0.35f);
  c = Over(c, Raised(p, px, [](Vec2 q) {
    return SdTriangle(q, {-0.62f, -0.86f}, {0.62f, -0.86f}, {0, 0.1f}) - 0.06f;
  }, Color::Hex(0x7a3420), 0.08f));
  auto body = [](Vec2 q) { return SdEllipse(q - Vec2{0, -0.02f}, {0.72f, 0.68f}); };
  Color clay = Mix(Color::Hex(0xb8542e), Color::Hex(0xe88a4a), Noise(p * 6.0f, 31));
  float band = std::fabs(std::sin((p.y + 0.02f) * 9.0f));
  clay = Mix(clay, Color::Hex(0x6a2814), SmoothStep(0.93f, 1.0f, band) * 0.55f);
  // Soot licking up from the mouth.
  clay = Mix(clay, Color::Hex(0x3a1a12), SmoothStep(0.5f, 0.0f, std::fabs(p.x) + (p.y + 0.1f) * 0.6f) * 0.35f);
  c = Over(c, Dome(p, px, body, {-0.08f, 0.06f}, 0.8f, clay));
  c = Over(c, Raised(p - Vec2{0, 0.6f}, px, [](Vec2 q) { return SdBox(q, {0.36f, 0.07f}, 0.06f); },
                     Color::Hex(0x8a3a20), 0.05f));
  c = Over(c, WithAlpha(Color::Hex(0xffb060), Fill(SdEllipse(p - Vec2{0, 0.63f}, {0.26f, 0.03f}), px) * 0.8f));
  // The mouth: an arch of fire under the face.
  auto mouth = [](Vec2 q) {
    Vec2 m = q - Vec2{0, -0.42f};
    return std::min(SdBox(m - Vec2{0, -0.08f}, {0.24f, 0.12f}), SdCircle(m - Vec2{0, 0.04f}, 0.24f));
  };
  c = Over(c, Raised(p, px, [&](Vec2 q) { return mouth(q) - 0.06f; }, Color::Hex(0x5a2010), 0.04f));
  float heat = SmoothStep(0.3f, -0.1f, p.y + 0.42f);
  c = Over(c, WithAlpha(Mix(Color::Hex(0xff5a1a), Color::Hex(0xffe27a), heat), Fill(mouth(p), px)));
  for (int i = 0; i < 3; ++i) {
    Vec2 at{-0.11f + i * 0.11f, -0.48f + 0.04f * (i % 2)};
    c = Over(c, WithAlpha(Color::Hex(0xfff4c0), Fill(SdEllipse(p - at, {0.035f, 0.085f}), px) * 0.9f));
  }
  for (float side : {-1.0f, 1.0f}) {
    c = Over(c, Eye(p, px, {side * 0.24f, 0.14f}, 0.14f, Color::Hex(0xffb01a), side * 0.35f, Color::Hex(0x8a3418)));
    c = Over(c, WithAlpha(Color::Hex(0xff6a3a), std::exp(-(p - Vec2{side * 0.44f, -0.1f}).SqrMagnitude() * 60) * 0.6f));
  }
  return c;
}

// A tall clay chimney pot with two bands, a flared cap and a glowing throat; its foot is
// the pivot.
Color KilnChimney(Vec2 p, float px) {
  auto pot = [](Vec2 q) { return SdBox(q - Vec2{0, -0.22f}, {0.3f - 0.06f * q.y, 0.66f}, 0.08f); };
  Color c = Raised(p, px, pot, Mix(Color::Hex(0xb8542e), Color::Hex(0xe88a4a), Noise(p * 5.0f, 32)), 0.1f);
  for (float y : {-0.5f, -0.05f})
    c = Over(c, WithAlpha(Color::Hex(0x6a2814), Fill(std::fabs(p.y - y) - 0.03f, px) * Fill(pot(p), px) * 0.8f));
  c = Over(c, Raised(p - Vec2{0, 0.5f}, px, [](Vec2 q) { return SdBox(q, {0.46f, 0.14f}, 0.1f); },
                     Color::Hex(0x8a3a20), 0.06f));
  c = Over(c, WithAlpha(Color::Hex(0xffd06a), Fill(SdEllipse(p - Vec2{0, 0.6f}, {0.3f, 0.07f}), px)));
  c = Over(c, WithAlpha(Color::Hex(0xff8a2a), std::exp(-(p - Vec2{0, 0.66f}).SqrMagnitude() * 30) * 0.7f));
  return c;
}

// Frost spirit: a fluffy snow cloud with a crown of icicles and rosy cheeks; its two
// mittens are parts of their own.
Color FrostSpirit(Vec2 p, float px) {
  Color c = WithAlpha(Color::Hex(0xbfefff), std::exp(-p.SqrMagnitude() * 2.2f) * 0.4f);
  for (int i = 0; i < 5; ++i) {
    float x = -0.34f + i * 0.17f;
    float h = 0.32f + 0.12f * (i == 2) + 0.05f * (i % 2 == 0);
    c = Over(c, Raised(p, px, [x, h](Vec2 q) {
      return SdTriangle(q, {x - 0.08f, 0.42f}, {x + 0.08f, 0.42f}, {x, 0.42f + h});
    }, Mix(Color::Hex(0x7ad0f0), Color::Hex(0xeafcff), 0.5f + 0.1f * i), 0.04f));
  }
  auto puff = [](Vec2 q) {
    float d = SdCircle(q - Vec2{0, -0.04f}, 0.6f);
    const Vec2 lumps[] = {{-0.5f, 0.1f}, {0.5f, 0.1f}, {-0.34f, 0.4f}, {0.34f, 0.4f}, {0, 0.5f}, {-0.5f, -0.3f},
                          {0.5f, -0.3f}, {0, -0.56f}};
    for (Vec2 l : lumps) d = std::min(d, SdCircle(q - l, 0.27f));
    return d;
  };
  Color snow = Mix(Color::Hex(0xc8e6f8), Color::Hex(0xffffff), 0.55f + 0.45f * Noise(p * 5.0f, 41));
  c = Over(c, Dome(p, px, puff, {0, 0}, 0.95f, snow, 0.45f));
  for (float side : {-1.0f, 1.0f}) {
    c = Over(c, Eye(p, px, {side * 0.22f, 0.08f}, 0.13f, Color::Hex(0x3aa8ff), side * -0.4f, Color::Hex(0xa8d8f0)));
    c = Over(c, WithAlpha(Color::Hex(0xff9ab0), std::exp(-(p - Vec2{side * 0.4f, -0.14f}).SqrMagnitude() * 70) * 0.7f));
  }
  float smile = SdArc(p - Vec2{0, -0.08f}, 0.16f, 215, 325) - 0.025f;
  c = Over(c, WithAlpha(Color::Hex(0x2a5a8a), Fill(smile, px)));
  // A snowflake brooch below the smile.
  Vec2 f = p - Vec2{0, -0.46f};
  float flake = 1e9f;
  for (int k = 0; k < 3; ++k) flake = std::min(flake, SdSegment(Rotate(f, k * 60.0f), {-0.11f, 0}, {0.11f, 0}));
  c = Over(c, WithAlpha(Color::Hex(0x4ab8ff), Fill(flake - 0.018f, px)));
  return c;
}

// A knitted mitten with a white cuff, the thumb to the left; its cuff is the pivot.
Color FrostMitten(Vec2 p, float px) {
  auto hand = [](Vec2 q) {
    return std::min(SdEllipse(q - Vec2{0.05f, 0.12f}, {0.5f, 0.62f}), SdEllipse(Rotate(q - Vec2{-0.45f, -0.02f}, -30), {0.16f, 0.28f}));
  };
  float knit = 0.5f + 0.5f * std::sin(p.x * 40) * std::sin(p.y * 30);
  Color wool = Mix(Color::Hex(0x2a78c8), Color::Hex(0x5ab0f0), 0.4f + 0.3f * knit);
  Color c = Dome(p, px, hand, {0.05f, 0.12f}, 0.7f, wool, 0.55f);
  c = Over(c, Raised(p - Vec2{0.05f, -0.6f}, px, [](Vec2 q) { return SdBox(q, {0.44f, 0.16f}, 0.12f); },
                     Color::Hex(0xf4faff), 0.08f));
  Vec2 f = p - Vec2{0.08f, 0.2f};
  float flake = 1e9f;
  for (int k = 0; k < 3; ++k) flake = std::min(flake, SdSegment(Rotate(f, k * 60.0f), {-0.18f, 0}, {0.18f, 0}));
  return Over(c, WithAlpha(Color::Hex(0xeafcff), Fill(flake - 0.03f, px) * Fill(hand(p), px)));
}

// Storm bell: a bronze bell hanging from a curled lily stem, a storm crystal at its crown
// and a face on its waist; the clapper is a part of its own.
Color StormBell(Vec2 p, float px) {
  Color c = WithAlpha(Color::Hex(0x6ab8ff), std::exp(-p.SqrMagnitude() * 2.0f) * 0.35f);
  c = Over(c, WithAlpha(Color::Hex(0x2f6a3a), Fill(SdArc(p - Vec2{0.14f, 0.78f}, 0.16f, 90, 340) - 0.05f, px)));
  c = Over(c, Raised(p - Vec2{-0.16f, 0.84f}, px, [](Vec2 q) { return SdEllipse(Rotate(q, 30), {0.18f, 0.07f}); },
                     Color::Hex(0x58a860), 0.04f));
  auto bell = [](Vec2 q) {
    float t = std::clamp((0.55f - q.y) / 1.15f, 0.0f, 1.0f);
    float half = 0.3f + 0.18f * t + 0.28f * t * t * t;
    float side = std::fabs(q.x) - half;
    float top = SdCircle(q - Vec2{0, 0.38f}, 0.32f);
    return std::min(std::max(side, std::max(q.y - 0.55f, -0.6f - q.y)), top);
  };
  Color bronze = Mix(Color::Hex(0x9a6a2a), Color::Hex(0xe0b45a), 0.5f + 0.5f * std::sin(p.x * 3.2f + 0.8f));
  c = Over(c, Dome(p, px, bell, {-0.1f, 0.1f}, 0.95f, bronze, 0.6f));
  // The lip of the bell and a band under the crown.
  c = Over(c, Raised(p - Vec2{0, -0.6f}, px, [](Vec2 q) { return SdBox(q, {0.8f, 0.07f}, 0.06f); },
                     Color::Hex(0xb8843a), 0.04f));
  c = Over(c, WithAlpha(Color::Hex(0x6a4018), Fill(std::fabs(p.y - 0.36f) - 0.015f, px) * Fill(bell(p) + 0.04f, px)));
  c = Over(c, Dome(p, px, [](Vec2 q) { return SdStar(q - Vec2{0, 0.56f}, 0.17f, 0.09f, 4); }, {0, 0.56f}, 0.2f,
                   Color::Hex(0x4ab0ff)));
  c = Over(c, WithAlpha(Color::Hex(0xdff4ff), std::exp(-(p - Vec2{0, 0.56f}).SqrMagnitude() * 180)));
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.2f, 0.04f}, 0.13f, Color::Hex(0x4ab0ff), side * 0.5f, Color::Hex(0x8a5a22)));
  c = Over(c, Grin(p, px, {0, -0.24f}, 0.2f, Color::Hex(0x3a2008)));
  return c;
}

// The clapper: a rod with a crackling storm ball; its top is the pivot.
Color BellClapper(Vec2 p, float px) {
  Color c = Raised(p, px, [](Vec2 q) { return SdSegment(q, {0, 1.6f}, {0, -0.6f}) - 0.1f; }, Color::Hex(0x6a4a2a), 0.04f);
  c = Over(c, WithAlpha(Color::Hex(0x6ab8ff), std::exp(-(p - Vec2{0, -1.1f}).SqrMagnitude() * 5) * 0.7f));
  c = Over(c, Dome(p, px, [](Vec2 q) { return SdCircle(q - Vec2{0, -1.1f}, 0.5f); }, {0, -1.1f}, 0.5f,
                   Color::Hex(0x3a8ae8)));
  Vec2 z = p - Vec2{0, -1.1f};
  float bolt = std::min(SdSegment(z, {-0.12f, 0.3f}, {0.06f, 0.0f}), SdSegment(z, {0.06f, 0.0f}, {-0.06f, -0.02f}));
  bolt = std::min(bolt, SdSegment(z, {-0.06f, -0.02f}, {0.12f, -0.3f}));
  return Over(c, WithAlpha(Color::Hex(0xfff6c0), Fill(bolt - 0.04f, px)));
}

// The shield: six pale petals round a ring, with gaps so its turning shows; tinted by the
// boss that raises it.
Color StandShield(Vec2 p, float px) {
  float r = p.Magnitude();
  float a = std::atan2(p.y, p.x) * 180 / engine::Mathf::PI;
  float inSector = std::fmod(a + 360.0f, 60.0f) - 30.0f;
  float gap = std::fabs(inSector) * engine::Mathf::PI / 180 * r - 0.45f * r * 0.95f;
  float ring = std::fabs(r - 0.86f) - 0.09f;
  float petal = std::max(ring, gap);
  Color c = WithAlpha(Color::White(), Fill(petal, px) * (0.35f + 0.45f * SmoothStep(0.77f, 0.95f, r)));
  c = Over(c, WithAlpha(Color::White(), Fill(std::fabs(petal + 0.015f) - 0.012f, px) * 0.9f));
  c = Over(c, WithAlpha(Color::White(), Fill(std::fabs(r - 0.7f) - 0.008f, px) * 0.5f));
  return c;
}

}  // namespace

void AddStandBossPictures(PictureSet& set) {
  set.Add(kSeedCartPicture, PaintSharp(224, 224, SeedCart), kStandBossWorld);
  set.Add(kSeedArmPicture, PaintSharp(64, 104, SeedArm), kSeedArmWorld);
  set.Add(kEmberKilnPicture, PaintSharp(224, 224, EmberKiln), kStandBossWorld);
  set.Add(kKilnChimneyPicture, PaintSharp(64, 80, KilnChimney), kChimneyWorld);
  set.Add(kFrostSpiritPicture, PaintSharp(224, 224, FrostSpirit), kStandBossWorld);
  set.Add(kFrostMittenPicture, PaintSharp(80, 80, FrostMitten), kMittenWorld);
  set.Add(kStormBellPicture, PaintSharp(224, 224, StormBell), kStandBossWorld);
  set.Add(kBellClapperPicture, PaintSharp(48, 96, BellClapper), kClapperWorld);
  set.Add(kStandShieldPicture, PaintSharp(256, 256, StandShield), kStandShieldWorld);
}

}  // namespace zindra::art
