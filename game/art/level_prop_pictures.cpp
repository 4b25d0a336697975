/*
 * Paints the level props in code, one point at a time: a painter takes a position and the size of
 * a pixel and returns the colour there. Outlines are signed distances, negative inside, which Dome
 * turns into shaded bodies while Glow and Speck add light. A painter stacks its layers with Over
 * from back to front, so the order of its lines is the order of overlap. AddLevelPropPictures runs
 * the painters through PaintSmooth and stores the results under the names that the prop templates
 * ask for.
 */
#include "game/art/level_prop_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/paint.h"

namespace zindra::art {

namespace {

using Sdf = std::function<float(Vec2)>;

// A shape shaded as a soft rounded body: flat on top, curving away along its edge over
// `depth` units, lit from the upper left.
Color Dome(Vec2 p, float px, const Sdf& sdf, Color base, float depth, float shadowDepth = 0.8f) {
  // The sign convention matters here: sdf must be negative inside the shape, because the depth
  // below is taken from -d. Points with no coverage leave early, which spares the four extra sdf
  // calls for the slope.
  float d = sdf(p);
  float cover = Fill(d, px * 1.2f);
  if (cover <= 0) return Color::Clear();
  // Differences one pixel to either side give the slope of the distance, which points outward
  // toward the nearest edge. That is the direction the surface leans in.
  Vec2 g = Vec2{sdf(p + Vec2{px, 0}) - sdf(p - Vec2{px, 0}), sdf(p + Vec2{0, px}) - sdf(p - Vec2{0, px})}.Normalized();
  // t is 0 on the edge and 1 from `depth` inward. With depth 0.25 and d = -0.125, t is 0.5 and
  // side is about 0.87, so the surface leans strongly; at t = 1 side is 0 and the top is flat.
  float t = std::clamp(-d / depth, 0.0f, 1.0f);
  float side = std::sqrt(std::max(0.0f, 1 - t * t));
  // The added 0.15 keeps the normal turned a little toward the viewer even on the very edge, where
  // t is 0.
  Vec3 n = Vec3{g.x * side, g.y * side, t + 0.15f}.Normalized();
  return WithAlpha(LitColour(base, n, shadowDepth), cover * base.a);
}

// A soft light around a point, for glows drawn under a shape.
Color Glow(Vec2 p, Vec2 centre, float radius, Color tint, float strength) {
  float r = (p - centre).Magnitude() / radius;
  // The light has no hard border: at r = 1 it still has exp(-2.5), about 8 percent, of its
  // strength, so `radius` is a measure of spread and not a limit.
  return WithAlpha(tint, std::exp(-r * r * 2.5f) * strength);
}

Color Speck(Vec2 p, float px, Vec2 at, float r, float strength = 0.85f) {
  return WithAlpha(Color::White(), Fill(SdCircle(p - at, r), px) * strength);
}

// --- The flower ---------------------------------------------------------------------------

float SdPetal(Vec2 p, Vec2 base, float angle, float length, float width) {
  // Turning the point by -angle lets the petal be measured as if it stood upright on its base. The
  // shift by half the length then puts the middle of the ellipse at the origin.
  Vec2 q = Rotate(p - base, -angle);
  q.y -= length * 0.5f;
  // Pointed at the tip: narrower as it rises.
  float taper = 1 - 0.55f * std::clamp(q.y / length + 0.5f, 0.0f, 1.0f);
  // Dividing x by taper narrows the petal from full width at the base to 0.45 of it at the tip;
  // halfway up, taper is 0.725 and a width of 0.2 becomes 0.145. Multiplying the result by taper
  // shrinks the distance again, so that it is not overstated where x was stretched.
  return SdEllipse({q.x / taper, q.y}, {width, length * 0.5f}) * taper;
}

float SdLilyPad(Vec2 p) {
  float pad = SdEllipse(p - Vec2{0, -0.55f}, {0.92f, 0.36f});
  // The notch every lily pad has, toward the viewer.
  float notch = SdTriangle(p, {0, -0.55f}, {0.18f, -1.0f}, {0.5f, -1.0f});
  // The larger of one distance and the negative of another cuts the second shape out of the first.
  return std::max(pad, -notch);
}

// Layers from back to front: glow, pad, veins, outer petals, inner petals, cup, and the specks on
// it.
Color FlowerAt(Vec2 p, float px) {
  Color c = Glow(p, {0, 0.05f}, 0.9f, Hex(0xffd6f0), 0.35f);
  c = Over(c, Dome(p, px, SdLilyPad, Hex(0x3f8a4a), 0.25f));
  // Veins fanning out from the middle of the pad.
  const Vec2 padCentre{0, -0.55f};
  const float fromCentre = (p - padCentre).Magnitude();
  // sin(9 * angle) is zero every 20 degrees, and near those rays |sin| / 9 is roughly the angle to
  // the ray. Times the distance from the centre this becomes a length, so veins keep an even width
  // instead of widening toward the rim.
  const float vein = fromCentre * std::fabs(std::sin(std::atan2(p.y - padCentre.y, p.x) * 9)) / 9;
  // The limit of -0.04 ends the veins a little short of the edge of the pad.
  if (SdLilyPad(p) < -0.04f) c = Over(c, WithAlpha(Hex(0x2d6a3a), Fill(vein - 0.006f, px) * 0.45f));
  const Vec2 heart{0, -0.35f};
  const Color back = Hex(0xe88ab8), front = Hex(0xffb0d4), tip = Hex(0xfff0f6);
  // Paints one petal over what is already in `c`, which it changes by reference, so the order of
  // the calls decides which petals overlap which.
  auto petal = [&](float angle, float length, float width, Color face) {
    auto sdf = [=](Vec2 q) { return SdPetal(q, heart, angle, length, width); };
    Color pc = Dome(p, px, sdf, face, 0.12f, 0.6f);
    if (pc.a <= 0) return;
    // Paler toward the tip.
    Vec2 q = Rotate(p - heart, -angle);
    // The same turn as in SdPetal gives the position along the petal. Squaring it keeps the base
    // in its own colour: the pale tint is 0.15 halfway up and 0.6 at the tip.
    float along = std::clamp(q.y / length, 0.0f, 1.0f);
    pc = WithAlpha(Mix(pc, tip, along * along * 0.6f), pc.a);
    c = Over(c, pc);
  };
  // The widest angles come first and the upright petal last, so the flower closes toward the
  // viewer in the middle.
  for (float angle : {-78.0f, 78.0f, -50.0f, 50.0f}) petal(angle, 0.78f, 0.2f, back);
  for (float angle : {-24.0f, 24.0f}) petal(angle, 0.9f, 0.22f, Mix(back, front, 0.5f));
  petal(0, 0.95f, 0.24f, front);
  // The golden cup the shots leave from.
  auto cup = [](Vec2 q) { return SdEllipse(q - Vec2{0, 0.02f}, {0.22f, 0.15f}); };
  c = Over(c, Dome(p, px, cup, Hex(0xf2c14e), 0.1f));
  c = Over(c, WithAlpha(Hex(0x5a2a14), Fill(SdEllipse(p - Vec2{0, 0.05f}, {0.12f, 0.06f}), px) * 0.9f));
  c = Over(c, Glow(p, {0, 0.06f}, 0.12f, Hex(0xfff2a0), 0.7f));
  // The height drops with the distance from the middle, 0.145 for the inner pair and 0.118 for the
  // outer one, which follows the curve of the cup.
  for (float x : {-0.14f, -0.05f, 0.05f, 0.14f}) c = Over(c, Speck(p, px, {x, 0.16f + std::fabs(x) * -0.3f}, 0.025f, 0.9f));
  return c;
}

// The falling shot: a golden pollen seed with a soft light.
Color PollenAt(Vec2 p, float px) {
  Color c = Glow(p, {}, 0.85f, Hex(0xffe27a), 0.55f);
  SphereHit hit = HitSphere(p, {}, 0.5f, px);
  if (hit.coverage > 0) {
    Color body = LitColour(Hex(0xf0a830), hit.normal, 0.7f);
    body = Mix(body, Color::White(), Specular(hit.normal, 24) * 0.8f);
    c = Over(c, WithAlpha(body, hit.coverage));
  }
  // Fluff around it.
  c = Over(c, WithAlpha(Hex(0xfff6c8), Fill(SdStar(p, 0.72f, 0.5f, 10, 9), px) * (1 - hit.coverage) * 0.55f));
  return c;
}

// The homing shot: a curled pink petal seed around a gold heart.
Color PetalShotAt(Vec2 p, float px) {
  Color c = Glow(p, {}, 0.85f, Hex(0xffa6d8), 0.5f);
  for (int i = 0; i < 5; ++i) {
    // Five petals at steps of 72 degrees fill the circle; the extra 10 degrees only tilts the
    // whole ring.
    float angle = i * 72.0f + 10;
    auto sdf = [=](Vec2 q) { return SdPetal(q, {}, angle, 0.62f, 0.2f); };
    c = Over(c, Dome(p, px, sdf, Hex(0xf47bb6), 0.1f, 0.55f));
  }
  SphereHit hit = HitSphere(p, {}, 0.2f, px);
  if (hit.coverage > 0) c = Over(c, WithAlpha(LitColour(Hex(0xffd24a), hit.normal, 0.5f), hit.coverage));
  return c;
}

// --- The two-point spot ---------------------------------------------------------------------

// A flat stepping stone with a glowing lotus carved in it.
Color SpotAt(Vec2 p, float px) {
  // Noise added to the distance moves the outline in and out, so the stone is not a perfect oval.
  // Dome measures its slopes on the same function, and its shading follows the uneven edge.
  auto stone = [](Vec2 q) { return SdEllipse(q, {0.9f, 0.74f}) + (Noise(q * 5, 3) - 0.5f) * 0.04f; };
  Color c = Glow(p, {}, 1.0f, Hex(0x6ff0d6), 0.3f);
  Color rock = Dome(p, px, stone, Mix(Hex(0x8a93a8), Hex(0x6d7690), Noise(p * 4, 11)), 0.3f);
  c = Over(c, rock);
  // Beyond the stone there is only the glow, and the carving below is never reached.
  if (rock.a <= 0) return c;
  // Taking the absolute distance and subtracting a width turns a filled shape into a line around
  // its edge. Here the ring runs from radius 0.485 to 0.555; the lotus is made into a line the
  // same way.
  float ring = std::fabs(SdCircle(p, 0.52f)) - 0.035f;
  float lotus = SdStar(p, 0.36f, 0.17f, 8, 22.5f);
  float mark = std::min(ring, std::fabs(lotus) - 0.025f);
  // The dark layer is 0.02 wider on each side than the light one painted over it, and the part
  // left showing reads as the edge of the groove.
  c = Over(c, WithAlpha(Hex(0x2a3048), Fill(mark - 0.02f, px) * 0.6f));
  c = Over(c, WithAlpha(Hex(0x9ffbe6), Fill(mark, px) * 0.95f));
  // The light around the lines falls to about 37 percent at 0.06 away. The max keeps it steady
  // inside the lines, and rock.a keeps it from spilling past the rim of the stone.
  c = Over(c, WithAlpha(Hex(0x6ff0d6), std::exp(-std::pow(std::max(mark, 0.0f) / 0.06f, 2.0f)) * 0.45f * rock.a));
  return c;
}

// --- The obstacle -----------------------------------------------------------------------------

float SdStandingStone(Vec2 p) {
  // Taller than wide (the canvas is 2 : 3), a little wider at the foot.
  float taper = 1 + (-p.y) * 0.06f;
  // At the foot, y = -1.3, taper is about 1.08, and at the top it is about 0.92; dividing x by it
  // widens or narrows the box by that much.
  return SdBox({p.x / taper, p.y - 0.04f}, {0.7f, 1.3f}, 0.45f) + (Noise(p * 3, 21) - 0.5f) * 0.07f;
}

Color StandingStoneAt(Vec2 p, float px) {
  Color rockFace = Mix(Hex(0x7a7f95), Hex(0x585d78), Noise(p * 6, 5));
  Color c = Dome(p, px, SdStandingStone, rockFace, 0.22f);
  if (c.a <= 0) return c;
  // Moss over its shoulders.
  float moss = SmoothStep(0.6f, 1.05f, p.y + (Noise(p * 5, 9) - 0.5f) * 0.5f - std::fabs(p.x) * 0.3f);
  // Moss covers the rock by at most 85 percent. The alpha is put back from the stone, so the moss
  // cannot change its outline.
  c = WithAlpha(Mix(c, Mix(Hex(0x5f9a48), Hex(0x3d7a3a), Noise(p * 12, 2)), moss * 0.85f), c.a);
  // A glowing rune down its face.
  float rune = std::min({SdSegment(p, {0, 0.6f}, {0, -0.7f}), SdSegment(p, {0, 0.27f}, {-0.25f, 0.03f}),
                         SdSegment(p, {0, -0.1f}, {0.25f, -0.34f}), SdCircle(p - Vec2{0, 0.76f}, 0.08f)});
  // Every layer of the rune is multiplied by c.a, which confines it to the stone. The dark band is
  // twice as wide as the bright line and frames it.
  c = Over(c, WithAlpha(Hex(0x2a2040), Fill(rune - 0.07f, px) * 0.7f * c.a));
  c = Over(c, WithAlpha(Hex(0xd6a8ff), Fill(rune - 0.035f, px) * c.a));
  c = Over(c, WithAlpha(Hex(0xb07aff), std::exp(-std::pow(std::max(rune, 0.0f) / 0.12f, 2.0f)) * 0.45f * c.a));
  return c;
}

// Where the stone rises: a ring of pebbles in the grass.
Color StoneSocketAt(Vec2 p, float px) {
  // A patch of shade under the pebbles; px * 12 in place of px gives it a wide, blurred edge.
  Color c = WithAlpha(Hex(0x1a1430), Fill(SdEllipse(p, {1.7f, 0.62f}), px * 12) * 0.4f);
  for (int i = 0; i < 11; ++i) {
    // Steps of about 32.7 degrees, turned into radians. The far side of the ring is painted first
    // and the near side after it, so nearer pebbles overlap the ones behind.
    float a = i * (360.0f / 11) * 0.0174533f + 0.3f;
    Vec2 at{std::cos(a) * 1.62f, std::sin(a) * 0.55f};
    // Sizes vary between 0.11 and 0.21 by a sine of the index and not by chance, so the picture
    // comes out the same each time.
    float r = 0.16f + 0.05f * std::sin(i * 2.3f);
    auto pebble = [=](Vec2 q) { return SdEllipse(q - at, {r * 1.3f, r}); };
    c = Over(c, Dome(p, px, pebble, Mix(Hex(0x8a8fa6), Hex(0x6a6f88), (i % 3) * 0.4f), 0.06f));
  }
  return c;
}

// --- The frog mouth at the hole -----------------------------------------------------------------

float SdFrogHead(Vec2 p) {
  float head = SdEllipse(p - Vec2{0, -0.05f}, {0.96f, 0.62f});
  float eyes = std::min(SdCircle(p - Vec2{-0.52f, 0.42f}, 0.27f), SdCircle(p - Vec2{0.52f, 0.42f}, 0.27f));
  // Noise is added after the head and eye bumps are joined, so one rough surface runs across the
  // seams.
  return std::min(head, eyes) + (Noise(p * 5, 31) - 0.5f) * 0.03f;
}

// The open mouth is an oval around this point, reaching from -0.56 to 0.24 in y.
Vec2 kMouthCentre{0, -0.16f};

// Both states share the head, lichen and eyes, so swapping one picture for the other changes
// nothing but the mouth.
Color FrogMouthAt(Vec2 p, float px, bool open) {
  Color stone = Mix(Hex(0x5f8a6a), Hex(0x4a6f5c), Noise(p * 5, 8));
  Color c = Dome(p, px, SdFrogHead, stone, 0.3f);
  if (c.a <= 0) return c;
  // Lichen spots.
  float lichen = SmoothStep(0.62f, 0.7f, Noise(p * 9, 17));
  c = WithAlpha(Mix(c, Hex(0xa8c070), lichen * 0.5f), c.a);
  for (float x : {-0.52f, 0.52f}) {
    Vec2 eye{x, 0.44f};
    SphereHit ball = HitSphere(p, eye, 0.17f, px);
    if (ball.coverage > 0) {
      Color iris = LitColour(Hex(0xf2c14e), ball.normal, 0.5f);
      float slit = Fill(SdEllipse(p - eye, {0.035f, 0.12f}), px);
      iris = Mix(iris, Hex(0x1a1020), slit);
      iris = Mix(iris, Color::White(), Specular(ball.normal, 30) * 0.9f);
      c = Over(c, WithAlpha(iris, ball.coverage));
    }
  }
  if (open) {
    // Wide open around the hole, which shows through its dark throat.
    auto lips = [](Vec2 q) { return SdEllipse(q - kMouthCentre, {0.62f, 0.4f}); };
    float d = lips(p);
    // The absolute distance makes a band 0.07 to each side of the mouth's outline, and Dome rounds
    // it into lips.
    c = Over(c, Dome(p, px, [&](Vec2 q) { return std::fabs(lips(q)) - 0.07f; }, Hex(0x8a5a6a), 0.06f));
    if (d < -0.06f) {
      float depth = std::clamp(-d / 0.3f, 0.0f, 1.0f);
      // This replaces the colour instead of painting over it, since a layer put over opaque stone
      // could not make it see-through. At d = -0.15 depth is 0.5 and alpha 0.55; from d = -0.3
      // inward alpha stays at 0.1.
      c = WithAlpha(Mix(Hex(0x3a1a30), Hex(0x120818), depth), 1 - depth * 0.9f);
    }
  } else {
    // Shut: a long smile with a pale lip over it.
    float smile = SdArc(p - Vec2{0, 0.25f}, 0.62f, 215, 325);
    c = Over(c, WithAlpha(Hex(0x1e1424), Fill(smile - 0.035f, px) * c.a));
    for (float x : {-0.12f, 0.12f}) c = Over(c, WithAlpha(Hex(0x2a1a30), Fill(SdCircle(p - Vec2{x, 0.12f}, 0.03f), px) * c.a));
  }
  return c;
}

// --- The cat ----------------------------------------------------------------------------------

float SdCatBody(Vec2 p) {
  float body = SdEllipse(p - Vec2{0, -0.42f}, {0.5f, 0.5f});
  float head = SdEllipse(p - Vec2{0, 0.28f}, {0.4f, 0.34f});
  float earL = SdTriangle(p, {-0.36f, 0.4f}, {-0.3f, 0.82f}, {-0.06f, 0.55f});
  float earR = SdTriangle(p, {0.36f, 0.4f}, {0.3f, 0.82f}, {0.06f, 0.55f});
  float tail = SdArc(p - Vec2{0.45f, -0.55f}, 0.32f, -80, 80) - 0.08f;
  // The smallest distance joins the parts into a single outline, so Dome shades the cat as one
  // body without seams between them.
  return std::min({body, head, earL, earR, tail});
}

// Two little stars circling over a dizzy head.
Color DizzyStars(Vec2 p, float px) {
  Color c = Color::Clear();
  for (Vec2 at : {Vec2{-0.5f, 0.9f}, Vec2{0.52f, 0.86f}})
    c = Over(c, Raised(p, px, [at](Vec2 q) { return SdStar(q - at, 0.16f, 0.07f, 5); }, Hex(0xffe27a), 0.05f));
  return c;
}

Color CatAt(Vec2 p, float px, bool hurt) {
  const Color fur = Hex(0x8a84a6);
  Color c = Dome(p, px, SdCatBody, fur, 0.25f, 0.7f);
  // The stars stand beside and above the ears, mostly outside the body. Without this case the
  // early return would cut them off in the hurt picture.
  if (c.a <= 0) return hurt ? DizzyStars(p, px) : c;
  // A paler chest and muzzle.
  c = WithAlpha(Mix(c, Hex(0xe8e0f0), Fill(SdEllipse(p - Vec2{0, -0.42f}, {0.24f, 0.34f}), px * 6) * 0.6f), c.a);
  // The wide edge of px * 4 lets the muzzle fade into the fur instead of ending in a line.
  c = WithAlpha(Mix(c, Hex(0xece4f4), Fill(SdEllipse(p - Vec2{0, 0.15f}, {0.18f, 0.12f}), px * 4) * 0.8f), c.a);
  for (float s : {-1.0f, 1.0f})
    c = Over(c, WithAlpha(Hex(0xf0a0b8), Fill(SdTriangle(p, {s * 0.3f, 0.47f}, {s * 0.28f, 0.72f}, {s * 0.13f, 0.55f}), px) * 0.8f));
  // Stripes on the forehead.
  for (float x : {-0.08f, 0.0f, 0.08f})
    c = Over(c, WithAlpha(Hex(0x5a5478), Fill(SdSegment(p, {x, 0.5f}, {x * 0.6f, 0.4f}) - 0.018f, px) * 0.7f));
  // The green scarf the companion wears.
  auto scarf = [](Vec2 q) {
    return std::min(SdBox(q - Vec2{0, -0.04f}, {0.34f, 0.06f}, 0.05f), SdBox(Rotate(q - Vec2{0.16f, -0.2f}, 14), {0.07f, 0.16f}, 0.04f));
  };
  c = Over(c, Dome(p, px, scarf, Hex(0x3fa86a), 0.05f, 0.6f));
  // s mirrors the eye position; the highlight further down is not mirrored, so both eyes catch the
  // light on the same side.
  for (float s : {-1.0f, 1.0f}) {
    Vec2 eye{s * 0.16f, 0.3f};
    if (hurt) {
      // Dizzy: little spirals for eyes.
      float r = (p - eye).Magnitude();
      float a = std::atan2(p.y - eye.y, p.x - eye.x);
      // The phase grows with radius and turns with angle, so its middle value traces a spiral
      // whose arms are 6.283 / 60, about 0.105, apart. Adding 100 keeps the input of fmod
      // positive, and dividing by 60 brings the result back to a length, from which 0.018 is taken
      // as half the line width.
      float spiral = std::fabs(std::fmod(r * 60 - a * 1.6f + 100, 6.283f) - 3.14f) / 60 - 0.018f;
      c = Over(c, WithAlpha(Hex(0x2a2040), Fill(std::max(spiral, r - 0.09f), px)));
    } else {
      float almond = SdEllipse(p - eye, {0.085f, 0.065f});
      c = Over(c, WithAlpha(Hex(0x7fe05a), Fill(almond, px)));
      c = Over(c, WithAlpha(Hex(0x142010), Fill(SdEllipse(p - eye, {0.022f, 0.058f}), px)));
      c = Over(c, Speck(p, px, eye + Vec2{-0.025f, 0.022f}, 0.015f));
    }
  }
  c = Over(c, WithAlpha(Hex(0xd07090), Fill(SdTriangle(p, {-0.04f, 0.2f}, {0.04f, 0.2f}, {0, 0.16f}), px)));
  if (hurt) {
    // An open, wailing mouth and stars over the head.
    c = Over(c, WithAlpha(Hex(0x3a1428), Fill(SdEllipse(p - Vec2{0, 0.08f}, {0.05f, 0.04f}), px)));
    c = Over(c, DizzyStars(p, px));
  } else {
    // Two arcs of radius 0.04, centred 0.04 to either side, come together at x = 0 just under the
    // nose.
    float mouth = std::min(SdArc(p - Vec2{-0.04f, 0.16f}, 0.04f, 200, 340), SdArc(p - Vec2{0.04f, 0.16f}, 0.04f, 200, 340));
    c = Over(c, WithAlpha(Hex(0x3a2a40), Fill(mouth - 0.008f, px)));
  }
  return c;
}

// --- The shell and its pearl ---------------------------------------------------------------------

// A scallop: a fan of ribs around a hinge at `hinge`, opening toward +y (or -y).
float SdScallop(Vec2 p, Vec2 hinge, float radius, float flip) {
  // With flip = -1 the points below the hinge get a positive q.y, so the same fan is measured
  // opening downward.
  Vec2 q{p.x, (p.y - hinge.y) * flip};
  // The second term cuts away whatever is not at least 0.02 past the hinge, leaving the fan a
  // straight base.
  float fan = std::max(SdCircle(q - Vec2{0, radius * 0.15f}, radius), -q.y + 0.02f);
  // Nine waves over the half circle pull the edge in by up to 0.03.
  float scallops = std::fabs(std::sin(std::atan2(q.y, q.x) * 9)) * 0.03f;
  return fan + scallops;
}

Color ShellHalf(Vec2 p, float px, Vec2 hinge, float radius, float flip, Color face) {
  auto sdf = [=](Vec2 q) { return SdScallop(q, hinge, radius, flip); };
  Color c = Dome(p, px, sdf, face, 0.16f, 0.6f);
  if (c.a <= 0) return c;
  Vec2 q{p.x, (p.y - hinge.y) * flip};
  // These are the same nine waves as in SdScallop, so the dark lines between ribs run out to the
  // points where the edge reaches furthest. Change the 9 in both places together.
  float rib = std::fabs(std::sin(std::atan2(q.y, q.x) * 9));
  return WithAlpha(Mix(c, Shade(face, 0.7f), (1 - rib) * 0.35f), c.a);
}

Color ShellAt(Vec2 p, float px, bool open) {
  const Color outside = Hex(0xf0b8a0), inside = Hex(0xffd8e4);
  Color c = Color::Clear();
  if (open) {
    // The upper half tipped back, showing its pink inside, over the lower one.
    c = Over(c, ShellHalf(p, px, {0, -0.3f}, 0.72f, 1, inside));
    c = Over(c, Glow(p, {0, -0.28f}, 0.4f, Hex(0xfff0fa), 0.5f));
  }
  // The lower half lies flat, so it is seen squashed.
  c = Over(c, ShellHalf(Vec2{p.x, (p.y + 0.3f) * 1.9f - 0.3f}, px, {0, -0.3f}, 0.62f, -1, outside));
  // Scaling y around the hinge at -0.3 squashes the shut lid to two thirds of its height while the
  // hinge stays put. It reaches y of about 0.2, against about 0.5 for the open half.
  if (!open) c = Over(c, ShellHalf(Vec2{p.x, (p.y + 0.3f) * 1.5f - 0.3f}, px, {0, -0.3f}, 0.66f, 1, outside));
  return c;
}

Color PearlAt(Vec2 p, float px) {
  Color c = Glow(p, {}, 0.9f, Hex(0xfff4ff), 0.5f);
  SphereHit hit = HitSphere(p, {}, 0.62f, px);
  if (hit.coverage <= 0) return c;
  // Pearly: a faint rainbow sheen over cream.
  float sheen = 0.5f + 0.5f * std::sin((hit.normal.x - hit.normal.y) * 5);
  Color body = LitColour(Mix(Hex(0xf6eef4), Hex(0xe8f0ff), sheen), hit.normal, 0.45f);
  // The coloured sheen grows toward the rim, where the normal turns away from the viewer; in the
  // very middle normal.z is 1 and nothing is added.
  body = Mix(body, Mix(Hex(0xffd8f0), Hex(0xd8f4ff), sheen), (1 - hit.normal.z) * 0.4f);
  body = Mix(body, Color::White(), Specular(hit.normal, 40));
  return Over(c, WithAlpha(body, hit.coverage));
}

}  // namespace

// The painters are written for these canvas shapes: the standing stone is 1.4 by 2.6 units on 128
// by 192, the socket's shadow 3.4 by 1.24 on 128 by 64. A new aspect ratio needs new numbers in
// the painter. The two states of a mouth, cat or shell share their canvas and last value, so a
// swap does not change the size on screen.
void AddLevelPropPictures(PictureSet& set) {
  set.Add(kFlowerPicture, PaintSmooth(192, FlowerAt), 1.3f);
  set.Add(kPollenShotPicture, PaintSmooth(80, PollenAt), 0.62f);
  set.Add(kPetalShotPicture, PaintSmooth(80, PetalShotAt), 0.62f);
  set.Add(kSpotPicture, PaintSmooth(128, SpotAt), 0.95f);
  set.Add(kStandingStonePicture, PaintSmooth(128, 192, StandingStoneAt), 0.9f);
  set.Add(kStoneSocketPicture, PaintSmooth(128, 64, StoneSocketAt), 1.1f);
  set.Add(kMouthClosedPicture, PaintSmooth(192, 144, [](Vec2 p, float px) { return FrogMouthAt(p, px, false); }), 1.7f);
  set.Add(kMouthOpenPicture, PaintSmooth(192, 144, [](Vec2 p, float px) { return FrogMouthAt(p, px, true); }), 1.7f);
  set.Add(kCatPicture, PaintSmooth(128, 144, [](Vec2 p, float px) { return CatAt(p, px, false); }), 0.95f);
  set.Add(kCatHurtPicture, PaintSmooth(128, 144, [](Vec2 p, float px) { return CatAt(p, px, true); }), 0.95f);
  set.Add(kShellClosedPicture, PaintSmooth(128, 112, [](Vec2 p, float px) { return ShellAt(p, px, false); }), 1.2f);
  set.Add(kShellOpenPicture, PaintSmooth(128, 112, [](Vec2 p, float px) { return ShellAt(p, px, true); }), 1.2f);
  set.Add(kPearlPicture, PaintSmooth(48, PearlAt), 0.3f);
}

}  // namespace zindra::art
