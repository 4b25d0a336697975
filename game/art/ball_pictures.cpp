/*
 * Paints the ball, shell, pusher, gear and glow pictures from formulas and registers them by name
 * in a PictureSet. The colour functions take a point in unit coordinates, with the centre at the
 * origin and y pointing up, and return one colour whose alpha carries the edge coverage. Paint and
 * Emboss wrap such a function in a Painter, which does no work until it is called, and
 * AddBallPictures hands each Painter to the set under its name, with a size for the sprite. The
 * functions here keep no state between calls, so no picture depends on another having been painted
 * first.
 */
#include "game/art/ball_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/ball_palette.h"
#include "game/art/paint.h"

namespace zindra::art {

namespace {

using engine::Image;
using engine::Mathf::PI;
using Sdf = std::function<float(Vec2)>;

// Only stores the recipe: the canvas is made and filled when the Painter's function runs. The
// colour function is moved into that closure, so whatever it captures must still be valid then;
// capture by value. It receives px, the canvas's pixel width in unit coordinates, so edges can
// soften over the same number of pixels at any size.
Painter Paint(int size, std::function<Color(Vec2, float px)> paint, bool smooth = false) {
  return {size, size, [size, paint = std::move(paint), smooth] {
            Canvas canvas(size, size);
            float px = canvas.pixel();
            auto layer = [&](Vec2 p) { return paint(p, px); };
            if (smooth)
              canvas.LayerSmooth(layer);
            else
              canvas.Layer(layer);
            return canvas.ToImage();
          }};
}

// Coverage goes into alpha after lighting, so rim pixels keep their full colour and fade out
// instead of darkening.
Color BodyAt(Vec2 p, float px, Color base) {
  SphereHit hit = HitSphere(p, {}, kBallDiscUnit, px);
  if (hit.coverage <= 0) return Color::Clear();
  return WithAlpha(LitColour(base, hit.normal), hit.coverage);
}

// The crisp window highlight upper left, a broad sheen around it, a faint second
// reflection low on the right, and the rim falling into shade.
Color GlossAt(Vec2 p, float px, float strength = 1) {
  // The result is a translucent layer: shade and highlights carry their own alpha, so one gloss
  // picture can lie over a body of any colour.
  SphereHit hit = HitSphere(p, {}, kBallDiscUnit, px);
  if (hit.coverage <= 0) return Color::Clear();
  Vec2 q = p / kBallDiscUnit;
  float rimShade = std::pow(SmoothStep(0.68f, 1.0f, hit.r), 1.6f) * 0.42f;
  Color c = WithAlpha(Color::Hex(0x120a2a), rimShade);
  Vec2 e = Rotate(q - Vec2{-0.37f, 0.43f}, -42);
  // The window reflection: brightest along its upper edge.
  float window = Fill(SdEllipse(e, {0.21f, 0.12f}), 0.06f) * (0.75f + 0.25f * SmoothStep(-0.12f, 0.1f, e.y));
  float sheen = Specular(hit.normal, 14) * 0.32f;
  float glint = Specular(hit.normal, 160) * 0.6f;
  // In degrees, counter-clockwise from the right. The crescent below is centred on -48, the lower
  // right, at full strength within 5 degrees and gone 40 degrees away. The jump of atan2 at 180
  // degrees lies far outside that range, so it leaves no seam.
  float angle = std::atan2(q.y, q.x) * 180 / PI;
  float crescent = SmoothStep(0.74f, 0.8f, hit.r) * SmoothStep(0.95f, 0.88f, hit.r) *
                   SmoothStep(40, 5, std::fabs(angle + 48)) * 0.28f;
  // The strength argument scales the window, sheen and glint but not the crescent. The sum can
  // pass 1 where highlights overlap, hence the clamp before it is used as alpha.
  float white = std::clamp((window * 0.92f + sheen + glint) * strength + crescent, 0.0f, 1.0f);
  c = Over(c, WithAlpha(Color::Hex(0xfffdf6), white));
  c.a *= hit.coverage;
  return c;
}

// A raised mark: a soft drop shadow to the lower right, then the face with a bevel lit
// from the upper left.
Color EmbossAt(Vec2 p, float px, const Sdf& sdf, Color face, Color shadow) {
  Color c = Color::Clear();
  // Sampling the shape at a shifted point moves its shadow by (0.05, -0.07), right and down.
  float s = sdf(p - Vec2{0.05f, -0.07f});
  c = WithAlpha(shadow, Fill(s, px * 3) * shadow.a);
  float d = sdf(p);
  float cover = Fill(d, px * 1.3f);
  // Outside the face only the shadow remains. Leaving here also saves the four extra distance
  // samples that the bevel needs.
  if (cover <= 0) return c;
  float e = px;
  // Central differences of the distance give the direction straight out of the nearest edge.
  // Normalising drops the step length, so the division by 2e can be left out.
  Vec2 g{sdf(p + Vec2{e, 0}) - sdf(p - Vec2{e, 0}), sdf(p + Vec2{0, e}) - sdf(p - Vec2{0, e})};
  g = g.Normalized();
  // The bevel is full at the edge and flattens to nothing 0.13 units inside; deeper than that the
  // light term is zero and the plain face shows.
  float slope = 1 - SmoothStep(0.0f, 0.13f, -d);
  Vec2 lxy = Vec2{kLight.x, kLight.y}.Normalized();
  float light = Vec2::Dot(g, lxy) * slope;
  Color f = Mix(face, Color::White(), std::clamp(p.y * 0.08f + 0.04f, 0.0f, 0.2f));
  // Positive light means the edge faces the light and is brightened; negative means it faces away
  // and is mixed towards a darker shade of the face.
  f = light > 0 ? Mix(f, Color::Hex(0xfffef8), light * 0.7f) : Mix(f, Shade(face, 0.42f), -light * 0.75f);
  return Over(c, WithAlpha(f, cover));
}

// Takes any signed distance function that is negative inside, so symbols, swirls, digits and the
// question mark share one look. The shadow's alpha sets its greatest strength.
Painter Emboss(Sdf sdf, Color face, Color shadow) {
  return Paint(kDecalPixels, [sdf = std::move(sdf), face, shadow](Vec2 p, float px) {
    return EmbossAt(p, px, sdf, face, shadow);
  }, true);
}


// Two spiral arms winding out from the centre.
float SdSwirl(Vec2 p) {
  float r = p.Magnitude();
  // The angle in turns, less one turn for every 0.5 units of radius, which winds the arms.
  float phase = std::atan2(p.y, p.x) / (2 * PI) - r / 0.5f;
  // Doubling the phase makes two arms. Where atan2 jumps by a full turn the doubled phase jumps by
  // exactly 2, so its fraction is unchanged and no seam appears.
  float f = phase * 2 - std::floor(phase * 2);
  // An arm covers f from 0.3 to 0.7. Along a radius f repeats every 0.25 units, so the factor 0.25
  // turns phase back into a rough distance, which the soft edge and the bevel rely on.
  float arm = (std::fabs(f - 0.5f) - 0.2f) * 0.25f;
  // The largest of the three distances is their intersection: the arms are kept only between
  // radius 0.14 and 0.86.
  return std::max({arm, r - 0.86f, 0.14f - r});
}

// The smaller distance is the union of a twelve-pointed star and a disc that fills out its middle.
float SdBurst(Vec2 p) { return std::min(SdStar(p, 0.9f, 0.5f, 12), SdCircle(p, 0.38f)); }

Color RainbowAt(Vec2 p, float px) {
  SphereHit hit = HitSphere(p, {}, kBallDiscUnit, px);
  if (hit.coverage <= 0) return Color::Clear();
  const auto& colours = BallColours();
  Vec3 axis = Vec3{0.42f, 0.82f, 0.38f}.Normalized();
  // Projects the normal on a tilted axis and stretches -1..1 to 0..5, one unit per colour. A
  // projection of 0 gives t = 2.5, the middle of band 2, purple.
  float t = (Vec3::Dot(hit.normal, axis) + 1) * 0.5f * colours.size();
  // A normal exactly along the axis gives t = 5, one past the last colour, so the index must be
  // clamped.
  int band = std::clamp(static_cast<int>(t), 0, static_cast<int>(colours.size()) - 1);
  float inBand = t - std::floor(t);
  Color base = colours[band].base;
  // A pale line within 0.1 of each whole t. The test on t removes it at both ends of the axis,
  // where there is no neighbouring colour, leaving the lines at 1, 2, 3 and 4.
  float seam = SmoothStep(0.1f, 0.0f, std::min(inBand, 1 - inBand)) * (t > 0.5f && t < colours.size() - 0.5f);
  base = Mix(base, Color::Hex(0xfffaf0), seam * 0.85f);
  return WithAlpha(LitColour(base, hit.normal), hit.coverage);
}

Color BombAt(Vec2 p, float px) {
  // Set low and smaller than a normal ball's disc, to leave room for the cap and fuse above. The
  // parts are layered back to front: cord, cap, then sphere, so each covers the foot of the one
  // before.
  const Vec2 centre{0, -0.1f};
  const float radius = 0.8f;
  Color c = Color::Clear();
  // The fuse cord curls up and to the right from the cap.
  float cord = SdArc(p - Vec2{0.36f, 0.7f}, 0.36f, 95, 180) - 0.05f;
  float braid = 0.5f + 0.5f * std::sin((p.x + p.y) * 60);
  c = Over(c, WithAlpha(Mix(Color::Hex(0x5a3b22), Color::Hex(0x9a6a3c), braid * 0.6f), Fill(cord, px)));
  float cap = SdBox(p - Vec2{0, 0.72f}, {0.17f, 0.09f}, 0.04f);
  // Skips the metal colour where the cap cannot show; the margin of two pixels keeps its soft
  // edge.
  if (cap < px * 2) {
    Color metal = Mix(Color::Hex(0x7a5526), Color::Hex(0xe8c07a), SmoothStep(-0.09f, 0.09f, p.y - 0.72f));
    c = Over(c, WithAlpha(metal, Fill(cap, px)));
  }
  SphereHit hit = HitSphere(p, centre, radius, px);
  if (hit.coverage > 0) {
    Color body = LitColour(Color::Hex(0x30364a), hit.normal, 0.8f);
    // A riveted iron band around the middle.
    float band = std::fabs(hit.normal.y + 0.05f);
    if (band < 0.07f) body = Mix(body, Shade(LitColour(Color::Hex(0x6c7385), hit.normal), 1.1f), 0.85f);
    Vec2 e = Rotate((p - centre) / radius - Vec2{-0.36f, 0.42f}, -42);
    float gloss = Fill(SdEllipse(e, {0.22f, 0.12f}), 0.05f) * 0.85f + Specular(hit.normal, 18) * 0.25f;
    body = Mix(body, Color::Hex(0xf4f6ff), std::min(gloss, 1.0f));
    c = Over(c, WithAlpha(body, hit.coverage));
  }
  return c;
}

Color ClearingAt(Vec2 p, float px) {
  SphereHit hit = HitSphere(p, {}, kBallDiscUnit, px);
  if (hit.coverage <= 0) return Color::Clear();
  Color pearl = Color::Hex(0xf3efe8);
  // Mother-of-pearl: a faint pink and sea-green play across the surface.
  float play = 0.5f + 0.5f * std::sin(hit.normal.x * 5.5f + hit.normal.y * 3.0f);
  // The tint weighs 0.175 at the centre, where normal.z is 1, and rises to 0.35 at the rim.
  pearl = Mix(pearl, Mix(Color::Hex(0xffd6e4), Color::Hex(0xc9f3e6), play), 0.35f * (1 - hit.normal.z * 0.5f));
  return WithAlpha(LitColour(pearl, hit.normal, 0.55f), hit.coverage);
}

Color HiddenAt(Vec2 p, float px) {
  SphereHit hit = HitSphere(p, {}, kBallDiscUnit, px);
  if (hit.coverage <= 0) return Color::Clear();
  Color c = LitColour(Color::Hex(0x9eabb8), hit.normal, 0.7f);
  // Coarse and fine noise, weighted to add up to 1. They follow the flat picture position, not the
  // normal, so the frost does not crowd together towards the rim.
  float frost = Noise(p * 9.0f, 11) * 0.6f + Noise(p * 23.0f, 12) * 0.4f;
  c = Mix(c, Color::Hex(0xf2f8ff), SmoothStep(0.55f, 0.8f, frost) * 0.55f);
  float crystal = SmoothStep(0.86f, 0.9f, Noise(p * 41.0f, 13));
  c = Mix(c, Color::White(), crystal * 0.7f);
  return WithAlpha(c, hit.coverage);
}

Color BlackAt(Vec2 p, float px) {
  SphereHit hit = HitSphere(p, {}, kBallDiscUnit, px);
  if (hit.coverage <= 0) return Color::Clear();
  Color c = LitColour(Color::Hex(0x1b1726), hit.normal, 0.9f);
  // Volcanic glass: a violet-to-teal sheen sliding over the dark surface.
  Vec3 sheenDir = Vec3{0.62f, -0.25f, 0.74f}.Normalized();
  // Without the max, points facing away from the sheen direction would give a negative weight,
  // since an odd power keeps the sign.
  float sheen = std::pow(std::max(0.0f, Vec3::Dot(hit.normal, sheenDir)), 5.0f);
  c = Mix(c, Mix(Color::Hex(0x6b3fa0), Color::Hex(0x2f8f9a), SmoothStep(-0.4f, 0.6f, hit.normal.y)), sheen * 0.45f);
  // Faint conchoidal ripples where the glass was broken.
  float ripple = std::fabs(std::sin(((p - Vec2{0.5f, -0.6f}).Magnitude()) * 26));
  c = Mix(c, Color::Hex(0x8a7fb0), SmoothStep(0.97f, 1.0f, ripple) * 0.12f * (1 - hit.normal.z * 0.4f));
  return WithAlpha(c, hit.coverage);
}

// The blink flag changes nothing but the eyes, so the two pictures can be swapped without the rest
// of the creature moving.
Color CreatureAt(Vec2 p, float px, bool blink) {
  Color c = Color::Clear();
  // Two sprout leaves on top.
  for (float side : {-1.0f, 1.0f}) {
    Vec2 q = Rotate(p - Vec2{side * 0.12f, 0.86f}, side * 35);
    float leaf = SdEllipse(q, {0.08f, 0.16f});
    Color g = Mix(Color::Hex(0x3f9a4a), Color::Hex(0x9be07a), SmoothStep(-0.1f, 0.15f, q.y));
    c = Over(c, WithAlpha(g, Fill(leaf, px)));
  }
  float angle = std::atan2(p.y, p.x);
  // The radius varies with the angle, which gives the outline its ragged fur. The factor 23 is
  // whole, so the sine meets itself where the angle wraps.
  float fur = 0.86f + 0.025f * (Noise(Vec2{angle * 6, 0.5f}, 21) - 0.5f) + 0.012f * std::sin(angle * 23);
  SphereHit hit = HitSphere(p, {}, fur, px);
  // Returns the leaves rather than a clear colour, because they stick out above the body.
  if (hit.coverage <= 0) return c;
  Color body = LitColour(Color::Hex(0xe3ab7a), hit.normal, 0.75f);
  body = Mix(body, Color::Hex(0xf7d8b5), SmoothStep(-0.1f, -0.6f, p.y) * 0.4f);  // lighter tummy
  auto stroke = [&](float d) { return Fill(d, px); };
  for (float side : {-1.0f, 1.0f}) {
    Vec2 eye = p - Vec2{side * 0.3f, 0.12f};
    body = Mix(body, Color::Hex(0xff8a98), Fill(SdCircle(p - Vec2{side * 0.52f, -0.16f}, 0.13f), 0.08f) * 0.55f);
    if (blink) {
      body = Mix(body, Color::Hex(0x3a2233), stroke(SdArc(eye + Vec2{0, 0.06f}, 0.14f, 200, 340) - 0.035f));
    } else {
      body = Mix(body, Color::Hex(0xfffdf8), stroke(SdEllipse(eye, {0.17f, 0.2f})));
      body = Mix(body, Color::Hex(0x2b1b33), stroke(SdCircle(eye - Vec2{side * -0.02f, -0.04f}, 0.11f)));
      // The glint sits to the left in both eyes, unlike the pupils, which are mirrored by side,
      // because one light makes both.
      body = Mix(body, Color::White(), stroke(SdCircle(eye - Vec2{-0.03f, 0.02f}, 0.04f)));
    }
  }
  body = Mix(body, Color::Hex(0x5a2c35), stroke(SdArc(p - Vec2{0, -0.08f}, 0.15f, 205, 335) - 0.032f));
  Vec2 e = Rotate(p / fur - Vec2{-0.38f, 0.46f}, -42);
  body = Mix(body, Color::White(), Fill(SdEllipse(e, {0.16f, 0.08f}), 0.06f) * 0.55f);
  return Over(c, WithAlpha(body, hit.coverage));
}

// The pearly inside of the number ball's shell.
Color ShellInsideAt(Vec2 p, float px) {
  SphereHit hit = HitSphere(p, {}, 0.9f, px);
  if (hit.coverage <= 0) return Color::Clear();
  float nacre = Noise(p * 3.5f, 31) * 0.6f + Noise(p * 9.0f, 32) * 0.4f;
  Color base = Mix(Color::Hex(0x4a3566), Color::Hex(0x2d6a78), nacre);
  Color c = LitColour(base, Vec3{-hit.normal.x, -hit.normal.y, hit.normal.z}, 0.6f);  // a hollow: lit from below
  c = Mix(c, Color::Hex(0xffd27a), Fill(SdCircle(p, 0.5f), 0.5f) * 0.35f);
  return WithAlpha(c, hit.coverage);
}

Color ShellLidAt(Vec2 p, float px) {
  const Vec2 hinge{0, -0.92f};
  Vec2 h = p - hinge;
  // The angle at the hinge, zero straight up; the arguments of atan2 are swapped for that.
  float fan = std::atan2(h.x, h.y);
  // Uses the same 15 as the ribs below, so each bulge of the rim, between radius 0.85 and 0.91,
  // lies at the end of a raised rib.
  float scallop = 0.88f + 0.03f * std::cos(fan * 15);
  float d = SdCircle(p - Vec2{0, 0.02f}, scallop);
  // The two ears at the hinge.
  d = std::min(d, SdBox(p - Vec2{0, -0.78f}, {0.44f, 0.12f}, 0.05f));
  float cover = Fill(d, px);
  if (cover <= 0) return Color::Clear();
  SphereHit dome = HitSphere(p, {0, 0.02f}, 0.95f, px);
  // The ears reach outside the dome, where there is no sphere to take a normal from; they are lit
  // as if facing the viewer.
  Vec3 n = dome.coverage > 0 ? dome.normal : Vec3{0, 0, 1};
  float rib = std::cos(fan * 15);
  // Tilts the normal across the rib, at right angles to the line from the hinge, and normalises it
  // again for the lighting.
  n = Vec3{n.x + std::cos(fan) * rib * 0.25f, n.y - std::sin(fan) * rib * 0.25f, n.z}.Normalized();
  Color base = Mix(Color::Hex(0xfbe9da), Color::Hex(0xeb9a86), SmoothStep(0.3f, 1.5f, h.Magnitude()));
  Color c = LitColour(base, n, 0.55f);
  c = Mix(c, Shade(base, 0.62f), SmoothStep(-0.55f, -0.95f, rib) * 0.55f);
  float gloss = Specular(n, 30) * 0.4f;
  c = Mix(c, Color::White(), gloss);
  // A darker lip along the rim.
  c = Mix(c, Color::Hex(0xb05e5a), SmoothStep(-0.05f, 0.0f, d) * 0.6f);
  return WithAlpha(c, cover);
}

Color GlowAt(Vec2 p, Color core, Color halo, float falloff) {
  float r = p.Magnitude();
  // A Gaussian never reaches zero: with a falloff of 3 it is still about 0.05 at r = 1. The fade
  // from 0.85 to 1 below hides the square edge of the picture that would otherwise show.
  float a = std::exp(-r * r * falloff);
  Color c = Mix(halo, core, std::exp(-r * r * falloff * 4));
  return WithAlpha(c, a * SmoothStep(1.0f, 0.85f, r));
}

Color PusherAt(Vec2 p, float px) {
  Color c = Color::Clear();
  float body = SdBox(p - Vec2{0, -0.1f}, {0.5f, 0.62f}, 0.18f);
  if (body < px * 2) {
    float plank = std::fabs(std::sin((p.y + 0.1f) * 14));
    // The noise is sampled 15 times more densely in y than in x, which draws it out into grain
    // running sideways.
    Color wood = Mix(Color::Hex(0x7a4a28), Color::Hex(0xa8703f), 0.5f + 0.5f * Noise(Vec2{p.x * 2, p.y * 30}, 41));
    wood = Mix(wood, Color::Hex(0x4a2a16), SmoothStep(0.96f, 1.0f, plank) * 0.7f);
    float bevel = SmoothStep(0.0f, -0.1f, body);
    wood = Mix(Mix(wood, Color::Hex(0xd9a56a), (1 - bevel) * std::max(0.0f, -p.x + p.y) * 0.4f),
               Shade(wood, 0.6f), (1 - bevel) * std::max(0.0f, p.x - p.y) * 0.5f);
    c = Over(c, WithAlpha(wood, Fill(body, px)));
    for (float sx : {-0.34f, 0.34f})
      for (float sy : {-0.56f, 0.36f}) {
        // The rivets are symmetric about the body's centre at y = -0.1, not about the picture's.
        float rivet = SdCircle(p - Vec2{sx, sy}, 0.06f);
        Color brass = Mix(Color::Hex(0x8f6a2c), Color::Hex(0xffe3a0), SmoothStep(0.05f, -0.05f, p.x - sx - (p.y - sy)));
        c = Over(c, WithAlpha(brass, Fill(rivet, px)));
      }
  }
  // The bronze plough in front, curved to cup the ball ahead.
  float plough = SdArc(p - Vec2{0, -0.25f}, 0.92f, 52, 128) - 0.09f;
  if (plough < px * 2) {
    // From the inner edge of the arc to the outer one, so the side towards the ball body's centre
    // is bright and the far side dark.
    float across = SmoothStep(-0.09f, 0.09f, (p - Vec2{0, -0.25f}).Magnitude() - 0.92f);
    Color bronze = Mix(Color::Hex(0xffe0a0), Color::Hex(0x8a5a22), across);
    c = Over(c, WithAlpha(bronze, Fill(plough, px)));
  }
  // An arrow shows which way it pushes.
  float arrow = SdTriangle(p, {0, 0.42f}, {-0.22f, 0.08f}, {0.22f, 0.08f});
  // The shaft overlaps the head slightly, so no gap shows; joining the distances before filling
  // keeps the overlap from being blended twice.
  arrow = std::min(arrow, SdBox(p - Vec2{0, -0.08f}, {0.08f, 0.18f}));
  c = Over(c, WithAlpha(Color::Hex(0xffe9b8), Fill(arrow, px) * 0.85f));
  return c;
}

Color GearAt(Vec2 p, float px) {
  float angle = std::atan2(p.y, p.x);
  float sector = 2 * PI / 9;
  // Snaps to the nearest of nine teeth, 40 degrees apart. A point at 95 degrees snaps to 80 and is
  // then turned back by 80, so the single tooth drawn on the right serves for all nine.
  float nearest = std::round(angle / sector) * sector;
  Vec2 q = Rotate(p, -nearest * 180 / PI);
  float teeth = SdBox(q - Vec2{0.8f, 0}, {0.16f, 0.16f}, 0.05f);
  float d = std::min(SdCircle(p, 0.72f), teeth);
  // The maximum with a negated distance cuts a shape out: first the axle hole, then four round
  // holes.
  d = std::max(d, -SdCircle(p, 0.17f));
  for (int i = 0; i < 4; ++i) {
    Vec2 hole = Rotate(Vec2{0.42f, 0}, 45 + i * 90.0f);
    d = std::max(d, -SdCircle(p - hole, 0.13f));
  }
  float cover = Fill(d, px);
  if (cover <= 0) return Color::Clear();
  float bevel = 1 - SmoothStep(0.0f, 0.12f, -d);
  float e = px;
  // The slope comes from the plain disc alone, so it points straight out from the centre, also on
  // the teeth and around the holes.
  Vec2 g = Vec2{SdCircle(p + Vec2{e, 0}, 0.72f) - SdCircle(p - Vec2{e, 0}, 0.72f),
                SdCircle(p + Vec2{0, e}, 0.72f) - SdCircle(p - Vec2{0, e}, 0.72f)}
               .Normalized();
  float light = Vec2::Dot(g, Vec2{kLight.x, kLight.y}.Normalized()) * bevel;
  Color brass = Mix(Color::Hex(0xb9853c), Color::Hex(0xe9c27a), 0.5f - p.x * 0.3f + p.y * 0.3f);
  brass = light > 0 ? Mix(brass, Color::Hex(0xfff0c8), light * 0.7f) : Mix(brass, Color::Hex(0x5a3a14), -light * 0.7f);
  return WithAlpha(brass, cover);
}

Color ShadowAt(Vec2 p) {
  float r = p.Magnitude();
  return WithAlpha(Color::Hex(0x07101c), 0.5f * (1 - SmoothStep(0.45f, 1.0f, r)));
}

Color SparkAt(Vec2 p) {
  float r = p.Magnitude();
  // Each streak decays quickly across its width and slowly along its length. At the centre the sum
  // exceeds 1 and is clamped below.
  float cross = std::exp(-std::fabs(p.x) * 18) * std::exp(-std::fabs(p.y) * 2.2f) +
                std::exp(-std::fabs(p.y) * 18) * std::exp(-std::fabs(p.x) * 2.2f);
  float glow = std::exp(-r * r * 9);
  float a = std::clamp(cross * 0.9f + glow, 0.0f, 1.0f) * SmoothStep(1.0f, 0.8f, r);
  // The colour follows the round glow only, so the centre is pale while the arms turn orange.
  return WithAlpha(Mix(Color::Hex(0xffb53a), Color::Hex(0xfffbe8), std::clamp(glow * 1.3f, 0.0f, 1.0f)), a);
}

}  // namespace

float SdBallSymbol(BallSymbol symbol, Vec2 p) {
  switch (symbol) {
    case BallSymbol::Drop: return SdDrop(p);
    case BallSymbol::Leaf: return SdLeaf(p);
    case BallSymbol::Star: return SdStarMark(p);
    case BallSymbol::Heart: return SdHeart(p);
    case BallSymbol::Sun: return SdSun(p);
  }
  // Reached only by a value outside the enumeration; with no default case, a compiler can still
  // warn about a symbol missing above.
  return SdStarMark(p);
}

// The index is not checked, so it must be 0 to 4. Pictures are registered through these same
// functions, so lookups built with them always match the stored names.
std::string BallBodyPicture(int colour) { return "ball/body/" + std::string(BallColours()[colour].name); }
std::string BallSymbolPicture(int colour) { return "ball/symbol/" + std::string(BallColours()[colour].name); }
std::string SwirlPicture(int colour) { return "ball/swirl/" + std::string(BallColours()[colour].name); }
std::string DigitPicture(int digit) { return "ball/digit/" + std::to_string(digit); }

void AddBallPictures(PictureSet& set) {
  const Vec2 ballSize{kBallSpriteSize, kBallSpriteSize};
  const Vec2 decalSize{kDecalSize, kDecalSize};
  for (int i = 0; i < kNormalColourCount; ++i) {
    const BallColour& colour = BallColours()[i];
    Color base = colour.base;
    // The colour is captured by value, so the Painter does not depend on the loop's variables when
    // it runs.
    set.Add(BallBodyPicture(i), Paint(kBallPixels, [base](Vec2 p, float px) { return BodyAt(p, px, base); }),
            ballSize);
    // A dark, slightly violet version of the ball's own colour, shared by its symbol and swirl.
    Color shadow = WithAlpha(Mix(Shade(colour.base, 0.3f), Color::Hex(0x140a28), 0.3f), 0.55f);
    set.Add(BallSymbolPicture(i), Emboss([symbol = colour.symbol](Vec2 p) { return SdBallSymbol(symbol, p); }, colour.symbolFace, shadow), decalSize);
    set.Add(SwirlPicture(i), Emboss(SdSwirl, colour.symbolFace, shadow), decalSize);
  }
  // A default argument is not part of a function's type, so GlossAt needs the lambda to fit the
  // two-argument form.
  set.Add(kGlossPicture, Paint(kBallPixels, [](Vec2 p, float px) { return GlossAt(p, px); }), ballSize);
  set.Add(kRainbowPicture, Paint(kBallPixels, RainbowAt, true), ballSize);
  set.Add(kBombPicture, Paint(kBallPixels, BombAt, true), ballSize);
  set.Add(kFuseSparkPicture,
          Paint(48, [](Vec2 p, float) { return SparkAt(p); }), engine::Vec2{0.24f, 0.24f});
  set.Add(kClearingPicture, Paint(kBallPixels, ClearingAt), ballSize);
  set.Add(kBurstPicture, Emboss(SdBurst, Color::Hex(0xf2b632), WithAlpha(Color::Hex(0x7a5a40), 0.5f)), decalSize);
  set.Add(kHiddenPicture, Paint(kBallPixels, HiddenAt), ballSize);
  set.Add(kQuestionPicture, Emboss(SdQuestion, Color::Hex(0xf7fbff), WithAlpha(Color::Hex(0x3c4a5a), 0.6f)),
          decalSize);
  set.Add(kBlackPicture, Paint(kBallPixels, BlackAt), ballSize);
  set.Add(kCreaturePicture, Paint(kBallPixels, [](Vec2 p, float px) { return CreatureAt(p, px, false); }, true),
          ballSize);
  set.Add(kCreatureBlinkPicture,
          Paint(kBallPixels, [](Vec2 p, float px) { return CreatureAt(p, px, true); }, true), ballSize);
  set.Add(kShellInsidePicture, Paint(kBallPixels, ShellInsideAt), ballSize);
  set.Add(kShellLidPicture, Paint(kBallPixels, ShellLidAt, true), ballSize);
  set.Add(kShellGlowPicture,
          Paint(96, [](Vec2 p, float) { return GlowAt(p, Color::Hex(0xfff2b0), Color::Hex(0xffb347), 3.5f); }),
          engine::Vec2{0.8f, 0.8f});
  // Dividing the point by 0.95 shrinks the digit to 95 percent; multiplying the result by 0.95
  // restores true distances, so the edge and bevel keep their widths.
  for (int digit = 0; digit <= 9; ++digit)
    set.Add(DigitPicture(digit),
            Emboss([digit](Vec2 p) { return SdDigit(p / 0.95f, digit, 0.13f) * 0.95f; }, Color::Hex(0xffd86b),
                   WithAlpha(Color::Hex(0x1a0f24), 0.7f)),
            decalSize);
  set.Add(kPusherPicture, Paint(kBallPixels, PusherAt, true), engine::Vec2{0.6f, 0.6f});
  set.Add(kGearPicture, Paint(64, GearAt, true), engine::Vec2{0.3f, 0.3f});
  set.Add(kTracePicture,
          Paint(64, [](Vec2 p, float) { return GlowAt(p, Color::Hex(0xfffbe0), Color::Hex(0xffc94a), 3.0f); }),
          engine::Vec2{0.5f, 0.5f});
  // Wider than the 0.52 ball, so the soft rim can show around it.
  set.Add(kShadowPicture, Paint(96, [](Vec2 p, float) { return ShadowAt(p); }), engine::Vec2{0.64f, 0.64f});
}

}  // namespace zindra::art
