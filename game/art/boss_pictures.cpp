/*
 * Paints the boss looks from distance shapes, noise and the shared dome, eye and grin. Each
 * painter takes a point and the size of a pixel and builds its colour from back to front, so the
 * order of its Over calls decides what hides what. AddBossPictures goes through the looks by
 * number and registers each painter under the name BossPicture gives. That ties the enum, the name
 * list and the painter list to one order.
 */
#include "game/art/boss_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/boss_paint.h"
#include "game/art/paint.h"

namespace zindra::art {

namespace {

using engine::Mathf::PI;

// Leaves first, then the mossy ball over their lower ends, then the face.
Color MossSpirit(Vec2 p, float px) {
  Color c = Color::Clear();
  for (int i = 0; i < 5; ++i) {
    // The five leaves stand at 55, 72.5, 90, 107.5 and 125 degrees, a fan centred on straight up.
    float a = 55 + i * 17.5f;
    Vec2 at = Rotate(Vec2{0.66f, 0}, a);
    // Turns the point into the leaf's own frame, where y runs outward from the body. The middle
    // leaf, at 90 degrees, needs no turn.
    Vec2 q = Rotate(p - at, -(a - 90));
    c = Over(c, Raised(q, px, [](Vec2 r) { return SdEllipse(r, {0.12f, 0.26f}); },
                       Mix(Color::Hex(0x4fae4a), Color::Hex(0x9be07a), i / 4.0f), 0.1f));
  }
  auto body = [&](Vec2 q) {
    float a = std::atan2(q.y, q.x);
    // A wavy circle of radius about 0.66. The 19 waves are a whole number, so the sine meets
    // itself where atan2 jumps from pi to -pi.
    return q.Magnitude() - (0.66f + 0.03f * std::sin(a * 19) + 0.02f * (Noise(Vec2{a * 4, 1}, 61) - 0.5f));
  };
  Color moss = Mix(Color::Hex(0x3f7f3a), Color::Hex(0x6aa84f), Noise(p * 7.0f, 62));
  c = Over(c, Dome(p, px, body, {0, 0}, 0.7f, moss));
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.25f, 0.1f}, 0.17f, Color::Hex(0xffd23a), side * -0.5f, Color::Hex(0x2f6a2c)));
  c = Over(c, Grin(p, px, {0, -0.25f}, 0.24f, Color::Hex(0x1f3a1a)));
  return c;
}

Color LanternSpirit(Vec2 p, float px) {
  Color c = WithAlpha(Color::Hex(0xffb347),
                      std::exp(-p.SqrMagnitude() * 2.2f) * 0.55f * SmoothStep(1.0f, 0.75f, p.Magnitude()));
  c = Over(c, WithAlpha(Color::Hex(0x5a3a1a), Fill(SdArc(p - Vec2{0, 0.58f}, 0.26f, 10, 170) - 0.035f, px)));
  auto body = [](Vec2 q) { return SdEllipse(q, {0.6f, 0.66f}); };
  float d = body(p);
  // Skips the paper's colour work for points well outside the lantern, where its coverage would be
  // nothing.
  if (d < px * 2) {
    // The arcsine turns x into an angle round the lantern, so the ribs crowd together toward the
    // sides as on a real curved surface: they fall at x = 0, about 0.42 and 0.6, and the same on
    // the left. The clamp keeps the arcsine defined outside the body.
    float ribs = std::fabs(std::sin(std::asin(std::clamp(p.x / 0.6f, -1.0f, 1.0f)) * 4));
    Color paper = Mix(Color::Hex(0xff8a2a), Color::Hex(0xfff0b0), std::exp(-p.SqrMagnitude() * 3.5f));
    paper = Mix(paper, Color::Hex(0xa2421a), SmoothStep(0.9f, 1.0f, 1 - ribs) * 0.5f);
    c = Over(c, WithAlpha(paper, Fill(d, px)));
  }
  for (float y : {0.62f, -0.64f})
    c = Over(c, Raised(p - Vec2{0, y}, px, [](Vec2 q) { return SdBox(q, {0.34f, 0.08f}, 0.04f); },
                       Color::Hex(0x4a2a18), 0.05f));
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.22f, 0.1f}, 0.14f, Color::Hex(0xff4a1a), side * 0.4f, Color::Hex(0xc24a1a)));
  c = Over(c, Grin(p, px, {0, -0.2f}, 0.22f, Color::Hex(0x6a1a0a)));
  return c;
}

Color FireTurret(Vec2 p, float px) {
  Color c = Color::Clear();
  auto base = [](Vec2 q) { return SdCircle(q, 0.86f); };
  Color stone = Mix(Color::Hex(0x5f6270), Color::Hex(0x9a9aa6), Noise(p * 5.0f, 81));
  // The absolute sine of six times the angle peaks twelve times round the circle, and the narrow
  // step below darkens just those peaks into twelve joints between the stones.
  float blocks = std::fabs(std::sin(std::atan2(p.y, p.x) * 6));
  stone = Mix(stone, Color::Hex(0x3a3c48), SmoothStep(0.97f, 1.0f, blocks) * 0.6f);
  c = Over(c, Raised(p, px, base, stone, 0.14f));
  c = Over(c, WithAlpha(Color::Hex(0x2a1a1a), Fill(SdCircle(p, 0.62f), px) * 0.6f));
  // Barrel toward the shooter below.
  c = Over(c, Raised(p, px, [](Vec2 q) { return SdBox(q - Vec2{0, -0.48f}, {0.17f, 0.36f}, 0.06f); },
                     Color::Hex(0xb07a3a), 0.08f));
  c = Over(c, WithAlpha(Color::Hex(0xff7a1a), Fill(SdEllipse(p - Vec2{0, -0.82f}, {0.12f, 0.06f}), px)));
  // Painted after the barrel, which reaches in to y = -0.12, so the dome covers its inner end and
  // the barrel seems to come out from under it.
  c = Over(c, Dome(p, px, [](Vec2 q) { return SdCircle(q, 0.5f); }, {0, 0}, 0.5f, Color::Hex(0xc88a3a), 0.8f));
  // Ember vents on the dome.
  for (int i = 0; i < 3; ++i) {
    // The vents sit at 40, 90 and 140 degrees, on the upper half, clear of the eyes.
    Vec2 at = Rotate(Vec2{0.27f, 0}, 40 + i * 50.0f);
    c = Over(c, WithAlpha(Color::Hex(0xffd27a), Fill(SdCircle(p - at, 0.06f), px)));
    c = Over(c, WithAlpha(Color::Hex(0xff5a1a), std::exp(-(p - at).SqrMagnitude() * 120) * 0.8f));
  }
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.18f, -0.12f}, 0.1f, Color::Hex(0xff3a1a), side * 0.7f, Color::Hex(0x8a5a22)));
  return c;
}

// Signed distance to a hexagon with flat top and bottom, negative inside; r runs from the centre
// to the middle of a side, so corners lie at about 1.155 r. Symmetry folds the point until only
// the top side needs measuring. For (0, r + 0.1) no fold is needed and the result is 0.1.
float SdHexagon(Vec2 p, float r) {
  const Vec2 k1{-0.866025f, 0.5f};
  Vec2 q{std::fabs(p.x), std::fabs(p.y)};
  float m = 2 * std::min(Vec2::Dot(k1, q), 0.0f);
  q = q - k1 * m;
  q = q - Vec2{std::clamp(q.x, -0.57735f * r, 0.57735f * r), r};
  return q.Magnitude() * (q.y > 0 ? 1.0f : -1.0f);
}

Color IceTower(Vec2 p, float px) {
  Color c = WithAlpha(Color::Hex(0x9fe8ff), std::exp(-p.SqrMagnitude() * 2.5f) * 0.4f);
  for (int ring = 0; ring < 4; ++ring) {
    // Radii 0.82, 0.63, 0.44 and 0.25, each ring turned 15 degrees further than the last. The
    // outermost has its corners at about 0.95, still inside the picture.
    float r = 0.82f - ring * 0.19f;
    float d = SdHexagon(Rotate(p, ring * 15.0f), r);
    float angle = std::atan2(p.y, p.x);
    // The floor numbers the six 60-degree sectors, and the cosine gives each a steady brightness
    // from 0 to 1. Adding ring shifts the pattern, so stacked facets don't all share one shade.
    float facet = 0.5f + 0.5f * std::cos(std::floor((angle + PI) / (PI / 3)) * 1.7f + ring);
    Color ice = Mix(Color::Hex(0x5ab4dc), Color::Hex(0xeafcff), facet * 0.7f + ring * 0.08f);
    c = Over(c, WithAlpha(ice, Fill(d, px) * (0.75f + ring * 0.06f)));
    // A thin white line along the ring's edge, 0.008 to either side.
    c = Over(c, WithAlpha(Color::White(), Fill(std::fabs(d) - 0.008f, px) * 0.8f));
  }
  c = Over(c, WithAlpha(Color::Hex(0xffffff), std::exp(-p.SqrMagnitude() * 40)));
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.16f, 0.02f}, 0.09f, Color::Hex(0x3ad0ff), side * -0.5f, Color::Hex(0x6ac4e8)));
  return c;
}

Color MushroomSpirit(Vec2 p, float px) {
  Color c = Color::Clear();
  // The stalk peeks out below the cap, with the face on it.
  c = Over(c, Raised(p, px, [](Vec2 q) { return SdBox(q - Vec2{0, -0.52f}, {0.3f, 0.32f}, 0.16f); },
                     Color::Hex(0xf3e2c6), 0.1f));
  auto cap = [](Vec2 q) { return SdEllipse(q - Vec2{0, 0.14f}, {0.84f, 0.62f}); };
  // Comes after the stalk so that the cap hides its top: the stalk reaches up to y = -0.2, while
  // the middle of the cap comes down to -0.48.
  c = Over(c, Dome(p, px, cap, {0, 0.14f}, 0.86f, Color::Hex(0xd8343a)));
  // Each spot is shaded about its own centre, because the point is shifted before Raised sees it.
  for (Vec2 at : {Vec2{-0.42f, 0.32f}, Vec2{0.1f, 0.5f}, Vec2{0.5f, 0.22f}, Vec2{-0.12f, 0.1f}, Vec2{0.32f, -0.1f},
                  Vec2{-0.55f, -0.05f}})
    c = Over(c, Raised(p - at, px, [](Vec2 q) { return SdEllipse(q, {0.12f, 0.09f}); }, Color::Hex(0xfff6ea), 0.05f));
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Eye(p, px, {side * 0.13f, -0.5f}, 0.09f, Color::Hex(0x7a3aff), side * -0.6f, Color::Hex(0xe0cfae)));
  c = Over(c, Grin(p, px, {0, -0.7f}, 0.12f, Color::Hex(0x5a2a1a)));
  return c;
}

Color FrogSpirit(Vec2 p, float px) {
  Color c = Color::Clear();
  // The larger of the circle and the negated triangle cuts the wedge out of the lily pad.
  auto pad = [](Vec2 q) {
    float notch = SdTriangle(q, {0, 0}, {0.25f, -0.95f}, {-0.1f, -0.95f});
    return std::max(SdCircle(q, 0.9f), -notch);
  };
  // Nine veins; a whole number, so the pattern closes without a seam at the left.
  Color leaf = Mix(Color::Hex(0x2f7a4a), Color::Hex(0x58a860), 0.5f + 0.5f * std::sin(std::atan2(p.y, p.x) * 9));
  c = Over(c, Raised(p, px, pad, leaf, 0.1f));
  c = Over(c, Dome(p, px, [](Vec2 q) { return SdEllipse(q - Vec2{0, -0.05f}, {0.5f, 0.42f}); }, {0, -0.05f}, 0.55f,
                   Color::Hex(0x6ac46a)));
  for (float side : {-1.0f, 1.0f}) {
    // The eye bumps go on after the head so that they stand out from its top edge, and each eye
    // follows its own bump.
    c = Over(c, Dome(p, px, [side](Vec2 q) { return SdCircle(q - Vec2{side * 0.26f, 0.3f}, 0.17f); },
                     {side * 0.26f, 0.3f}, 0.17f, Color::Hex(0x6ac46a)));
    c = Over(c, Eye(p, px, {side * 0.26f, 0.31f}, 0.12f, Color::Hex(0xffb02a), side * 0.3f, Color::Hex(0x4a9a4a)));
  }
  c = Over(c, Grin(p, px, {0, -0.2f}, 0.3f, Color::Hex(0x1f4a2a)));
  // A little gold crown: the frog thinks it rules the pond.
  c = Over(c, Raised(p - Vec2{0, 0.5f}, px, [](Vec2 q) {
    // The smaller distance joins the band and a three-pointed star into one shape, so they are
    // raised together with no edge between them.
    return std::min(SdBox(q, {0.16f, 0.05f}), SdStar(q - Vec2{0, 0.07f}, 0.14f, 0.07f, 3));
  }, Color::Hex(0xf2c23a), 0.04f));
  return c;
}

Color ClockworkOwl(Vec2 p, float px) {
  Color c = Color::Clear();
  // The ears come before the body, which then covers their inner corners.
  for (float side : {-1.0f, 1.0f})
    c = Over(c, Raised(p, px, [side](Vec2 q) { return SdTriangle(q, {side * 0.3f, 0.55f}, {side * 0.62f, 0.9f},
                                                                 {side * 0.62f, 0.4f}); },
                       Color::Hex(0x9a6a2a), 0.06f));
  c = Over(c, Dome(p, px, [](Vec2 q) { return SdEllipse(q, {0.7f, 0.78f}); }, {0, 0}, 0.8f, Color::Hex(0xc0903a)));
  for (float side : {-1.0f, 1.0f}) {
    c = Over(c, Raised(p, px, [side](Vec2 q) { return SdEllipse(q - Vec2{side * 0.52f, -0.18f}, {0.16f, 0.42f}); },
                       Color::Hex(0x8a5a22), 0.08f));
    Vec2 at{side * 0.27f, 0.18f};
    c = Over(c, Raised(p - at, px, [](Vec2 q) { return SdCircle(q, 0.24f); }, Color::Hex(0xe8d4a0), 0.06f));
    // A ten-toothed star with a hole of 0.07 cut out. The pupil painted next is 0.06 wide in
    // radius, so a thin ring of the pale disc shows between them. The side turns the two gears
    // opposite ways.
    float gear = std::max(SdStar(Rotate(p - at, side * 12), 0.19f, 0.15f, 10), -SdCircle(p - at, 0.07f));
    c = Over(c, WithAlpha(Color::Hex(0x3aa8a0), Fill(gear, px)));
    c = Over(c, WithAlpha(Color::Hex(0x101418), Fill(SdCircle(p - at, 0.06f), px)));
  }
  c = Over(c, Raised(p, px, [](Vec2 q) { return SdTriangle(q, {-0.08f, 0.02f}, {0.08f, 0.02f}, {0, -0.16f}); },
                     Color::Hex(0xf2c23a), 0.04f));
  return c;
}

}  // namespace

// The names follow the order of BossLook, whose value is the index: FireTurret is 2 and gives
// "boss/fire_turret". A new look needs an entry at the same place here and in the painters below,
// and a higher kBossLookCount.
std::string BossPicture(BossLook look) {
  static const char* names[] = {"moss_spirit",     "lantern_spirit", "fire_turret",  "ice_tower",
                                "mushroom_spirit", "frog_spirit",    "clockwork_owl"};
  return std::string("boss/") + names[static_cast<int>(look)];
}

void AddBossPictures(PictureSet& set) {
  const std::function<Color(Vec2, float)> painters[] = {MossSpirit,     LanternSpirit, FireTurret, IceTower,
                                                        MushroomSpirit, FrogSpirit,    ClockworkOwl};
  for (int i = 0; i < kBossLookCount; ++i)
    set.Add(BossPicture(static_cast<BossLook>(i)), PaintBoss(painters[i]), kBossWorld);
}

}  // namespace zindra::art
