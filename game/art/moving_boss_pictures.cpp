#include "game/art/moving_boss_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "game/art/boss_paint.h"
#include "game/art/paint.h"

namespace zindra::art {

namespace {

using engine::Mathf::Deg2Rad;

// An old stump come alive: roots, furrowed bark with a face, a mossy cut top with its
// rings, and a branch arm ending in a leaf cup that holds the next ball.
Color StumpThrower(Vec2 p, float px) {
  Color c = Color::Clear();
  const Color barkDark = Hex(0x4a2f1e), barkLight = Hex(0x8a5a36);
  for (int i = 0; i < 4; ++i) {
    float x = -0.5f + i * 0.33f;
    float tip = x * 1.5f;
    c = Over(c, Raised(p, px, [x, tip](Vec2 q) { return SdSegment(q, {x * 0.8f, -0.6f}, {tip, -0.88f}) - 0.07f; },
                       Mix(barkDark, barkLight, 0.35f), 0.05f));
  }
  // The arm goes behind the body: it swings out from the right shoulder.
  auto arm = [](Vec2 q) {
    float d = SdSegment(q, {0.3f, -0.05f}, {0.62f, 0.28f}) - 0.085f;
    return std::min(d, SdSegment(q, {0.62f, 0.28f}, {0.7f, 0.58f}) - 0.065f);
  };
  c = Over(c, Raised(p, px, arm, Mix(barkDark, barkLight, 0.6f), 0.05f));
  // The leaf cup.
  c = Over(c, Raised(p - Vec2{0.7f, 0.66f}, px, [](Vec2 q) {
    return std::max(SdEllipse(q, {0.27f, 0.17f}), q.y - 0.04f);
  }, Hex(0x5a9a3a), 0.06f));
  c = Over(c, WithAlpha(Hex(0x2f5a22), Fill(std::fabs(SdEllipse(p - Vec2{0.7f, 0.66f}, {0.27f, 0.17f})) - 0.012f, px) *
                                           Fill(p.y - 0.7f, px)));
  auto body = [](Vec2 q) { return SdBox(q - Vec2{-0.05f, -0.2f}, {0.48f, 0.5f}, 0.12f); };
  float d = body(p);
  if (d < px * 2) {
    float furrow = std::fabs(std::sin((p.x + 0.06f * std::sin(p.y * 9)) * 26));
    Color bark = Mix(barkDark, barkLight, 0.25f + 0.5f * Noise(Vec2{p.x * 5, p.y * 2}, 91));
    bark = Mix(bark, Hex(0x2e1b10), SmoothStep(0.75f, 1.0f, furrow) * 0.7f);
    // Rounded trunk: light on the left, shade on the right.
    float round = std::clamp((p.x + 0.05f) / 0.48f, -1.0f, 1.0f);
    bark = Shade(bark, 1.12f - 0.35f * (round + 1) * 0.5f);
    c = Over(c, WithAlpha(bark, Fill(d, px)));
  }
  // The cut top: pale wood, its rings, a crack and moss over the rim.
  Vec2 top = p - Vec2{-0.05f, 0.3f};
  float face = SdEllipse(top, {0.48f, 0.14f});
  if (face < px * 2) {
    float r = std::sqrt(top.x * top.x / (0.48f * 0.48f) + top.y * top.y / (0.14f * 0.14f));
    Color wood = Mix(Hex(0xe8c58e), Hex(0xb98a52), r * 0.8f);
    wood = Mix(wood, Hex(0x8a5a30), SmoothStep(0.8f, 1.0f, std::fabs(std::sin(r * 14))) * 0.6f);
    c = Over(c, WithAlpha(wood, Fill(face, px)));
  }
  for (int i = 0; i < 6; ++i) {
    Vec2 at{-0.46f + i * 0.17f, 0.28f - 0.03f * static_cast<float>((i * 7) % 3)};
    c = Over(c, Raised(p - at, px, [](Vec2 q) { return SdEllipse(q, {0.11f, 0.07f}); },
                       Mix(Hex(0x4f9a3a), Hex(0x8fd060), Noise(at * 9.0f, 92)), 0.04f));
  }
  // A sprout on top: it is still growing.
  c = Over(c, Raised(Rotate(p - Vec2{-0.22f, 0.5f}, 25), px, [](Vec2 q) { return SdLeaf(q * 6.0f) / 6.0f; },
                     Hex(0x7ccc4a), 0.03f));
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.2f - 0.05f, -0.05f}, 0.13f, Hex(0x9aff4a), side * -0.55f, Hex(0x3a2416)));
  c = Over(c, Grin(p, px, {-0.05f, -0.36f}, 0.22f, Hex(0x1e120a)));
  return c;
}

// A carved tiki mask: a leaf crown, deep carved bands, glowing eyes, a wide mouth of
// teeth, and two carved hands at its sides that throw fire. The belly is left plain for the
// heart gem, its weak spot.
Color TikiSpirit(Vec2 p, float px) {
  Color c = Color::Clear();
  for (int i = 0; i < 7; ++i) {
    float a = 35 + i * 18.3f;
    Vec2 at = Vec2{0, 0.5f} + Rotate(Vec2{0.42f, 0}, a);
    Vec2 q = Rotate(p - at, -(a - 90));
    c = Over(c, Raised(q, px, [](Vec2 r) { return SdLeaf(Vec2{r.x * 3.4f, r.y * 2.2f}) / 3.0f; },
                       Mix(Hex(0x2f8a4a), Hex(0x8fdc6a), std::fabs(i - 3) / 3.0f), 0.04f));
  }
  for (float side : {-1.0f, 1.0f}) {
    Vec2 at{side * 0.72f, -0.22f};
    c = Over(c, Raised(p - at, px, [side](Vec2 q) {
      float palm = SdEllipse(q, {0.17f, 0.2f});
      for (int f = 0; f < 3; ++f)
        palm = std::min(palm, SdSegment(q, {side * 0.02f + (f - 1) * 0.08f, 0.1f},
                                        {side * 0.06f + (f - 1) * 0.1f, 0.3f}) - 0.04f);
      return palm;
    }, Hex(0xb5763e), 0.05f));
    // An ember in each palm.
    c = Over(c, WithAlpha(Hex(0xffd27a), Fill(SdCircle(p - at - Vec2{0, 0.02f}, 0.06f), px)));
    c = Over(c, WithAlpha(Hex(0xff6a1a), std::exp(-(p - at).SqrMagnitude() * 60) * 0.7f));
  }
  auto mask = [](Vec2 q) { return SdBox(q - Vec2{0, -0.08f}, {0.46f, 0.72f}, 0.3f); };
  float d = mask(p);
  if (d < px * 2) {
    float grain = Noise(Vec2{p.x * 3, p.y * 14}, 93);
    Color wood = Mix(Hex(0x9a5a2e), Hex(0xd0904e), 0.35f + 0.4f * grain);
    float round = std::clamp(p.x / 0.46f, -1.0f, 1.0f);
    wood = Shade(wood, 1.1f - 0.3f * (round + 1) * 0.5f);
    for (float y : {0.36f, -0.28f})
      wood = Mix(wood, Hex(0x5a2e14), Fill(std::fabs(p.y - y) - 0.02f, px) * 0.85f);
    // Zigzag carving along the brow band.
    float zig = std::fabs(std::fmod(std::fabs(p.x) * 8, 2.0f) - 1) * 0.08f;
    wood = Mix(wood, Hex(0x6a3a1a), Fill(std::fabs(p.y - 0.46f - zig) - 0.015f, px) * 0.8f);
    c = Over(c, WithAlpha(wood, Fill(d, px)));
    c = Over(c, WithAlpha(Hex(0x3a1e0c), Fill(std::fabs(d + 0.01f) - 0.012f, px) * 0.7f));
  }
  for (float side : {-1.0f, 1.0f}) {
    Vec2 at{side * 0.2f, 0.16f};
    c = Over(c, Raised(p - at, px, [](Vec2 q) { return SdCircle(q, 0.15f); }, Hex(0x5a2e14), 0.04f));
    c = Over(c, Eye(p, px, at, 0.11f, Hex(0x3affd0), side * 0.5f, Hex(0x7a4420)));
  }
  c = Over(c, WithAlpha(Hex(0x3a1408), Fill(SdBox(p - Vec2{0, -0.12f}, {0.3f, 0.1f}, 0.06f), px)));
  for (int t = 0; t < 5; ++t) {
    float x = -0.22f + t * 0.11f;
    c = Over(c, Raised(p - Vec2{x, -0.06f}, px, [](Vec2 q) { return SdBox(q, {0.04f, 0.035f}, 0.015f); },
                       Hex(0xfff3da), 0.015f));
    c = Over(c, Raised(p - Vec2{x + 0.055f, -0.18f}, px, [](Vec2 q) { return SdBox(q, {0.04f, 0.035f}, 0.015f); },
                       Hex(0xf2e2c2), 0.015f));
  }
  // The setting the heart gem sits in.
  c = Over(c, Raised(p - Vec2{0, -0.56f}, px, [](Vec2 q) { return SdCircle(q, 0.19f); }, Hex(0xd9a441), 0.05f));
  c = Over(c, WithAlpha(Hex(0x2a0e08), Fill(SdCircle(p - Vec2{0, -0.56f}, 0.14f), px)));
  return c;
}

// The tiki's weak spot: a glowing heart gem in a gold rim.
Color TikiHeart(Vec2 p, float px) {
  Color c = WithAlpha(Hex(0xff7aa0), std::exp(-p.SqrMagnitude() * 3.0f) * 0.55f);
  float heart = SdHeart(p * 1.6f) / 1.6f;
  c = Over(c, WithAlpha(Hex(0xffe08a), Fill(heart - 0.06f, px)));
  if (heart < px * 2) {
    Vec2 q = p - Vec2{-0.15f, 0.18f};
    Color gem = Mix(Hex(0xffb0c8), Hex(0xd0184a), std::clamp(q.Magnitude() * 1.3f, 0.0f, 1.0f));
    gem = Mix(gem, Color::White(), std::exp(-q.SqrMagnitude() * 60) * 0.9f);
    c = Over(c, WithAlpha(gem, Fill(heart, px)));
  }
  return c;
}

// Where the turret's fire goes: a soft wedge of warm light, 120 degrees wide, from its apex
// at the top centre, fading with the distance.
Color FireFan(Vec2 p, float) {
  Vec2 q = p - Vec2{0, 0.96f};
  float r = q.Magnitude();
  float angle = std::atan2(q.x, -q.y) / Deg2Rad;
  float inside = SmoothStep(60.5f, 57.0f, std::fabs(angle)) * SmoothStep(1.9f, 1.2f, r) * SmoothStep(0.0f, 0.15f, r);
  if (inside <= 0) return Color::Clear();
  float rays = 0.8f + 0.2f * std::cos(angle * 18 * Deg2Rad);
  Color warm = Mix(Hex(0xffe2a0), Hex(0xff6a2a), std::clamp(r / 1.9f, 0.0f, 1.0f));
  // The edges read stronger, so the spread is clear at a glance.
  float edge = SmoothStep(50.0f, 59.0f, std::fabs(angle)) * 0.5f;
  return WithAlpha(warm, inside * (0.45f * rays + edge) * (1 - r / 2.4f));
}

// A garden snail, facing right: a soft foot, a head with two eye stalks and a curled shell.
Color Snail(Vec2 p, float px) {
  Color c = WithAlpha(Hex(0x1a2a2a), Fill(SdEllipse(p - Vec2{0, -0.62f}, {0.85f, 0.1f}), px * 4) * 0.35f);
  auto foot = [](Vec2 q) {
    float body = SdBox(q - Vec2{-0.05f, -0.45f}, {0.72f, 0.12f}, 0.12f);
    return std::min(body, SdEllipse(q - Vec2{0.62f, -0.22f}, {0.17f, 0.28f}));
  };
  c = Over(c, Dome(p, px, foot, {0.1f, -0.3f}, 0.9f, Hex(0xd8d0a0), 0.8f));
  for (float side : {0.0f, 1.0f}) {
    Vec2 tip{0.68f + side * 0.14f, 0.2f + side * 0.04f};
    c = Over(c, Raised(p, px, [tip](Vec2 q) { return SdSegment(q, {0.62f, -0.08f}, tip) - 0.025f; },
                       Hex(0xc8c090), 0.02f));
    c = Over(c, Dome(p, px, [tip](Vec2 q) { return SdCircle(q - tip, 0.055f); }, tip, 0.055f, Hex(0x2a2030)));
    c = Over(c, WithAlpha(Color::White(), Fill(SdCircle(p - tip - Vec2{-0.015f, 0.02f}, 0.018f), px)));
  }
  c = Over(c, Grin(p, px, {0.68f, -0.3f}, 0.08f, Hex(0x5a4030)));
  Vec2 shellAt{-0.1f, 0.0f};
  Vec2 q = p - shellAt;
  float shell = SdCircle(q, 0.48f);
  if (shell < px * 2) {
    float r = q.Magnitude() / 0.48f;
    float a = std::atan2(q.y, q.x);
    // A spiral: the band index grows with the angle as the radius shrinks.
    float spiral = std::fmod(r * 3.2f + a / (2 * engine::Mathf::PI) + 10, 1.0f);
    Color band = Mix(Hex(0xf0a050), Hex(0xb04a5a), spiral);
    band = Mix(band, Hex(0x5a2030), SmoothStep(0.9f, 1.0f, spiral) * 0.8f);
    Vec3 n{q.x / 0.48f, q.y / 0.48f, std::sqrt(std::max(0.02f, 1 - r * r))};
    Color lit = LitColour(band, n.Normalized(), 0.7f);
    lit = Mix(lit, Color::White(), Specular(n.Normalized(), 30) * 0.4f);
    c = Over(c, WithAlpha(lit, Fill(shell, px)));
  }
  return c;
}

// A floating lily pad with its notch, veins and a pink water lily, seen from above.
Color LilyPlatform(Vec2 p, float px) {
  Color c = WithAlpha(Hex(0x0a2a3a), Fill(SdCircle(p - Vec2{0.05f, -0.06f}, 0.9f), px * 6) * 0.4f);
  auto pad = [](Vec2 q) {
    float notch = SdTriangle(q, {0, 0}, {0.3f, -1.0f}, {-0.05f, -1.0f});
    return std::max(SdCircle(q, 0.88f), -notch);
  };
  float a = std::atan2(p.y, p.x);
  Color leaf = Mix(Hex(0x2f7a4a), Hex(0x6ab85a), 0.5f + 0.5f * Noise(p * 4.0f, 94));
  leaf = Mix(leaf, Hex(0x9ad870), SmoothStep(0.92f, 1.0f, std::fabs(std::cos(a * 5))) * 0.5f);
  c = Over(c, Raised(p, px, pad, leaf, 0.08f));
  // The flower: two rings of petals round a golden heart.
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < 8; ++i) {
      float angle = i * 45.0f + ring * 22.5f;
      Vec2 at = Vec2{0.2f, 0.15f} + Rotate(Vec2{0.2f - ring * 0.07f, 0}, angle);
      Vec2 q = Rotate(p - at, -angle + 90);
      Color petal = Mix(Hex(0xffe6f0), Hex(0xff7ab0), ring == 0 ? 0.55f : 0.2f);
      c = Over(c, Raised(q, px, [ring](Vec2 r) { return SdEllipse(r, {0.07f, 0.16f - ring * 0.03f}); }, petal,
                         0.03f));
    }
  }
  c = Over(c, Dome(p, px, [](Vec2 q) { return SdCircle(q - Vec2{0.2f, 0.15f}, 0.07f); }, {0.2f, 0.15f}, 0.07f,
                   Hex(0xffc83a)));
  return c;
}

}  // namespace

void AddMovingBossPictures(PictureSet& set) {
  set.Add(kStumpThrowerPicture, PaintBoss(StumpThrower), kBossWorld);
  set.Add(kTikiSpiritPicture, PaintBoss(TikiSpirit), kBossWorld);
  set.Add(kTikiHeartPicture, PaintSmooth(64, 64, TikiHeart), kTikiHeartWorld);
  // Its height is the reach: the apex sits at the top centre.
  set.Add(kFireFanPicture, PaintSmooth(256, 128, FireFan), Vec2{kFireFanReach * 2, kFireFanReach});
  set.Add(kSnailPicture, PaintSmooth(128, 128, Snail), kSnailWorld);
  set.Add(kLilyPlatformPicture, PaintSmooth(160, 160, LilyPlatform), kLilyPlatformWorld);
}

}  // namespace zindra::art
