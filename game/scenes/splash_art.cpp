/*
 * Paints the lake picture one texel at a time, computing each colour from the design position
 * alone, so texels do not depend on one another. Paint sends points at or above the shore line
 * through Sky and then Land, and points below it through Water and then Foreground. Water calls
 * Sky and Land again at the mirrored height, so a change to either shows up in the reflection too.
 * Within a layer the later shapes cover the earlier ones, which makes the drawing order the depth
 * order. Positions have y growing upward.
 */
#include "game/scenes/splash_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/art/paint.h"

namespace zindra {

namespace SplashArt {

namespace {

// The painting kit, and Color, Vec2 and Vec3 with it.
using namespace art;

// The weights 0.55, 0.3 and 0.15 add up to 1, so the sum stays within the range of a single Noise
// call.
float Fbm(float x, int seed) {
  return 0.55f * Noise({x, 0.5f}, seed) + 0.3f * Noise({x * 2.1f, 1.5f}, seed + 1) +
         0.15f * Noise({x * 4.3f, 2.5f}, seed + 2);
}

constexpr float kShore = 610;
constexpr Vec2 kMoon{575, 1300};
constexpr float kLanterns[] = {95, 262, 470, 690};

Color Sky(float x, float y) {
  // t is the height above the shore as a fraction of the 1030 pixels of sky. The colour stops at
  // 0.18 and 0.45 therefore lie at about y = 795 and y = 1074.
  float t = std::clamp((y - kShore) / (kSize.y - kShore), 0.0f, 1.0f);
  Color c = t < 0.18f   ? Mix(Hex(0xfab47a), Hex(0xe98178), t / 0.18f)
            : t < 0.45f ? Mix(Hex(0xe98178), Hex(0x8e5190), (t - 0.18f) / 0.27f)
                        : Mix(Hex(0x8e5190), Hex(0x211c4c), (t - 0.45f) / 0.55f);
  // Noise is sampled about six times wider than tall, which draws the clouds out into flat
  // streaks.
  float cloud = SmoothStep(0.56f, 0.78f, Noise({x / 230, y / 38}, 5) * 0.7f + Noise({x / 90, y / 20}, 6) * 0.3f);
  c = Mix(c, Hex(0xffc2a4), cloud * SmoothStep(0.55f, 0.15f, t) * 0.5f);
  float md = (Vec2{x, y} - kMoon).Magnitude();
  c = Mix(c, Hex(0xffe6c6), std::exp(-md * md / (150.0f * 150.0f)) * 0.3f);
  // The disc's edge is at 56; the test reaches 2 pixels further to leave room for its soft rim.
  if (md < 58) {
    Color moon = Mix(Hex(0xfff7e0), Hex(0xf0d6ac), Noise({x / 14, y / 14}, 7) * 0.8f);
    c = Mix(c, moon, Fill(md - 56, 1.5f));
  }
  // The sky is cut into 14-pixel cells with at most one star each. floor rather than a plain cast
  // keeps cells left of zero distinct, because Water may shift x below 0.
  int sx = static_cast<int>(std::floor(x / 14)), sy = static_cast<int>(std::floor(y / 14));
  uint32_t h = static_cast<uint32_t>(sx) * 2654435761u ^ static_cast<uint32_t>(sy) * 40503u;
  h = (h ^ (h >> 15)) * 2246822519u;
  float hv = static_cast<float>(h & 0xffff) / 65535.0f;
  // The hash picks about 7% of the cells, and the same value sets the star's radius, from 0.7 up
  // to 2.1. A star sits at its cell's centre, so it ends well before the border where the
  // neighbouring cell's hash takes over.
  if (hv > 0.93f && t > 0.4f && md > 80) {
    Vec2 star{(static_cast<float>(sx) + 0.5f) * 14, (static_cast<float>(sy) + 0.5f) * 14};
    float sd = (Vec2{x, y} - star).Magnitude();
    c = Mix(c, Hex(0xfff8ea), Fill(sd - 0.7f - (hv - 0.93f) * 20, 1.2f) * SmoothStep(0.4f, 0.75f, t));
  }
  return c;
}

// The land above the water line: mountains, hills, trees, lanterns on the far bank.
Color Land(float x, float y, const Color& sky) {
  Color c = sky;
  // Sharp-topped ranges from folded noise, the far one pale with distance.
  auto ridges = [](float at, int seed) {
    // The fold reaches 1 where the noise crosses 0.5 and falls off on both sides (0.3 and 0.7 both
    // give 0.6), which leaves a crease at the crest.
    float n = 1 - std::fabs(2 * Noise({at, 0.7f}, seed) - 1);
    float m = 1 - std::fabs(2 * Noise({at * 2.4f, 1.7f}, seed + 1) - 1);
    return std::pow(n, 1.6f) * 0.75f + m * 0.25f;
  };
  float far = kShore + 120 + 260 * ridges(x / 250, 11);
  if (y < far + 2) {
    float depth = SmoothStep(kShore + 380, kShore + 60, y);
    Color m = Mix(Hex(0x9a73a8), Hex(0x5a477e), depth);
    m = Mix(m, Hex(0xffb49a), (1 - SmoothStep(0, 6, far - y)) * 0.55f);
    m = Mix(m, Hex(0xe8909c), SmoothStep(kShore + 120, kShore, y) * 0.4f);
    // Blends over 4 pixels into what lies behind, hence the far + 2 in the test above. The nearer
    // layers do the same with the result so far.
    c = Mix(m, c, SmoothStep(-2, 2, y - far));
  }
  float mid = kShore + 70 + 120 * ridges(x / 140 + 5, 13);
  if (y < mid + 2) {
    Color m = Mix(Hex(0x6c5890), Hex(0x4a3d70), SmoothStep(mid, mid - 120, y));
    m = Mix(m, Hex(0xd88a96), SmoothStep(kShore + 80, kShore, y) * 0.3f);
    c = Mix(m, c, SmoothStep(-2, 2, y - mid));
  }
  float hill = kShore + 50 + 60 * Fbm(x / 170 + 4, 15);
  if (y < hill + 2) c = Mix(Mix(Hex(0x3b3560), Hex(0x2b2a4c), SmoothStep(hill, kShore, y)), c, SmoothStep(-2, 2, y - hill));
  // Round trees and a slim pagoda along the bank, dark against the evening.
  const float trees[][3] = {{30, 700, 62}, {150, 672, 44}, {345, 668, 40}, {560, 690, 52}, {640, 712, 70}, {770, 676, 46}};
  for (const auto& t : trees) {
    // Each tree is a centre and a radius; the noise roughens the crown's outline by a few pixels.
    float d = (Vec2{x, y} - Vec2{t[0], t[1]}).Magnitude() - t[2] - 5 * (Noise({x / 11, y / 11}, 17) - 0.5f);
    float trunk = art::SdBox(Vec2{x - t[0], y - kShore - 20}, {5, 30});
    float shape = std::min(d, trunk);
    if (shape < 1) {
      Color tree = Mix(Hex(0x1d1d38), Hex(0x24304a), SmoothStep(t[1] - t[2], t[1] + t[2], y));
      // Light catches only the outer 5 pixels of the shape, growing stronger from the centre
      // towards the left.
      float rim = (1 - SmoothStep(0, 5, -d)) * SmoothStep(t[0], t[0] - t[2], x);
      tree = Mix(tree, Hex(0xf0a07a), rim * 0.5f);
      c = Mix(c, tree, Fill(shape, 1.4f));
    }
  }
  {
    Vec2 p{x - 215, y - kShore};
    float pagoda = 1e9f;
    // Each tier stands 38 higher and is 7 narrower to each side than the one below: bases 30, 68,
    // 106, 144 with half-widths 46, 39, 32, 25. Taking the minimum of the distances joins the
    // parts into one silhouette.
    for (int tier = 0; tier < 4; ++tier) {
      float base = 30 + static_cast<float>(tier) * 38, w = 46 - static_cast<float>(tier) * 7;
      pagoda = std::min(pagoda, art::SdTriangle(p, {-w, base}, {w, base}, {0, base + 22}));
      pagoda = std::min(pagoda, art::SdBox(p - Vec2{0, base - 10}, {w * 0.55f, 12}));
    }
    pagoda = std::min(pagoda, art::SdBox(p - Vec2{0, 15}, {24, 16}));
    pagoda = std::min(pagoda, art::SdSegment(p, {0, 180}, {0, 215}) - 2);
    if (pagoda < 1) c = Mix(c, Hex(0x1a1a34), Fill(pagoda, 1.3f));
    float window = art::SdBox(p - Vec2{0, 20}, {6, 7});
    if (window < 1) c = Mix(c, Hex(0xffd68a), Fill(window, 1.2f));
  }
  for (float lx : kLanterns) {
    Vec2 p{x - lx, y - (kShore + 18)};
    // The glow goes on before the post and lamp so that they stay crisp on top of it.
    c = Over(c, WithAlpha(Hex(0xffbf6a), 0.5f * std::exp(-p.SqrMagnitude() / (38.0f * 38.0f))));
    float post = art::SdBox(p - Vec2{0, -10}, {2.5f, 14});
    float lamp = art::SdEllipse(p - Vec2{0, 10}, {8, 10});
    if (std::min(post, lamp) < 1) {
      c = Mix(c, Hex(0x221a28), Fill(post, 1.2f));
      c = Mix(c, Mix(Hex(0xfff0b0), Hex(0xff9a4a), SmoothStep(0, 8, std::fabs(p.x))), Fill(lamp, 1.2f));
    }
  }
  // Drawn last so that the bank covers the feet of the trunks and lantern posts.
  float bank = kShore + 8 + 6 * Noise({x / 30, 0.5f}, 19);
  if (y < bank) c = Mix(c, Hex(0x1c1b30), Fill(y - bank, 1.5f));
  return c;
}

Color Water(float x, float y) {
  // 0 at the shore and 1 at the bottom edge; it widens the ripples and deepens the water's tint
  // towards the viewer.
  float depth = (kShore - y) / kShore;
  // The sky and the bank mirrored, broken by ripples that widen toward the viewer.
  float wobble = (Noise({x / (40 + 60 * depth), y / (6 + 14 * depth)}, 23) - 0.5f) * (8 + 30 * depth);
  // Reflects the height about the shore: y = 400 looks up 820. The highest point reached is 1220,
  // below the moon's disc, which is why the moon's light gets a column of its own further down.
  float my = 2 * kShore - y;
  Color mirrored = Land(x + wobble, my, Sky(x + wobble, my));
  Color c = Mix(Shade(mirrored, 0.78f), Hex(0x17385a), 0.25f + 0.45f * depth);
  float ripple = Noise({x / (70 + 80 * depth), y / (5 + 12 * depth)}, 29);
  c = Mix(c, Hex(0xffd2a8), SmoothStep(0.66f, 0.8f, ripple) * (0.35f - 0.25f * depth));
  // The moon's path and the lanterns' columns of light on the water.
  float column = std::exp(-std::pow((x - kMoon.x + wobble * 0.5f) / (26 + 40 * depth), 2.0f));
  c = Mix(c, Hex(0xfff0cf), column * SmoothStep(0.55f, 0.85f, ripple + 0.2f) * 0.6f);
  for (float lx : kLanterns) {
    // The lanterns' light fades out by depth 0.4, at about y = 366, while the moon's path has no
    // such limit.
    float col = std::exp(-std::pow((x - lx + wobble * 0.4f) / (8 + 14 * depth), 2.0f)) * SmoothStep(0.4f, 0, depth);
    c = Mix(c, Hex(0xffb462), col * SmoothStep(0.45f, 0.75f, ripple + 0.15f) * 0.7f);
  }
  return c;
}

// Lily pads and reeds in the near water, seen at a low angle.
Color Foreground(float x, float y, Color c) {
  const float pads[][4] = {{110, 250, 64, 1}, {250, 150, 52, 0}, {560, 230, 70, 1}, {690, 120, 58, 0},
                           {420, 70, 80, 1},  {40, 60, 60, 0},   {470, 390, 40, 0}, {650, 420, 34, 1}};
  for (const auto& pad : pads) {
    // Scales the pad to a unit circle, squashed to 0.38 of its width for the low viewing angle.
    Vec2 q{(x - pad[0]) / pad[2], (y - pad[1]) / (pad[2] * 0.38f)};
    float r = q.Magnitude();
    float ang = std::atan2(q.y, q.x);
    // remainder brings the angle back into one turn around zero, so the wedge is found wherever it
    // falls. Adding pad[0] turns the notch differently on each pad.
    bool notch = std::fabs(std::remainder(ang + 1.2f + pad[0], 6.2831853f)) < 0.25f;
    // The shadow, offset down and to the right, is laid first so that the leaf covers most of it.
    c = Mix(c, Shade(c, 0.55f), (1 - SmoothStep(0.95f, 1.25f, (q - Vec2{0.08f, -0.35f}).Magnitude())) * 0.45f);
    if (r < 1.02f && !notch) {
      Color leaf = Mix(Hex(0x4e9a5a), Hex(0x2d6a48), SmoothStep(-0.6f, 0.8f, q.x - q.y * 0.4f));
      leaf = Mix(leaf, Hex(0x7ac27a), (1 - SmoothStep(0.0f, 0.1f, std::fabs(r - 0.9f))) * 0.3f);
      // Turns the unit-circle distance back into pixels by the pad's short axis.
      c = Mix(c, leaf, Fill((r - 1) * pad[2] * 0.38f, 1.2f));
    }
    // The fourth value marks the pads that carry a flower.
    if (pad[3] > 0) {
      Vec2 f{x - pad[0] + pad[2] * 0.15f, y - pad[1] - pad[2] * 0.22f};
      float petals = art::SdStar(Vec2{f.x, f.y * 1.5f}, pad[2] * 0.42f, pad[2] * 0.2f, 7, 10);
      if (petals < 1) {
        Color petal = Mix(Hex(0xffe2ec), Hex(0xf07aa4), SmoothStep(0, pad[2] * 0.35f, f.Magnitude()));
        c = Mix(c, petal, Fill(petals, 1.2f));
        c = Mix(c, Hex(0xffe07a), Fill(f.Magnitude() - pad[2] * 0.09f, 1.2f));
      }
    }
  }
  // Reeds at the lower corners.
  for (int i = 0; i < 14; ++i) {
    // Seven reeds start at x = 8 to 86 and lean right, seven at 700 to 784 and lean left, so both
    // groups bend into the picture.
    float base = i < 7 ? 8 + static_cast<float>(i) * 13 : 700 + static_cast<float>(i - 7) * 14;
    float height = 190 + 70 * Noise({static_cast<float>(i), 0.5f}, 31);
    float lean = (i < 7 ? 1.0f : -1.0f) * (0.15f + 0.2f * Noise({static_cast<float>(i), 1.5f}, 32));
    float t = std::clamp(y / height, 0.0f, 1.0f);
    // The shift grows with the square of the height, so a reed leaves the ground upright and bends
    // near its tip. With height 225 and lean 0.25 the tip moves about 56 pixels.
    float cx = base + lean * y * t;
    float w = 4.5f * (1 - t) + 1;
    float d = std::fabs(x - cx) - w;
    if (y < height && d < 1) c = Mix(c, Hex(0x14202a), Fill(d, 1.2f));
  }
  return c;
}

}  // namespace

engine::Image Paint(int texelWidth, int texelHeight) {
  engine::Image image(texelWidth, texelHeight);
  const float sx = kSize.x / static_cast<float>(texelWidth), sy = kSize.y / static_cast<float>(texelHeight);
  for (int row = 0; row < texelHeight; ++row) {
    // Samples at texel centres, with row 0 at the top. At 820 rows a texel covers 2 design pixels,
    // so the first row lies at y = 1639 and the last at y = 1.
    const float y = kSize.y - (static_cast<float>(row) + 0.5f) * sy;
    for (int col = 0; col < texelWidth; ++col) {
      const float x = (static_cast<float>(col) + 0.5f) * sx;
      Color c = y >= kShore ? Land(x, y, Sky(x, y)) : Foreground(x, y, Water(x, y));
      // Forces the picture opaque whatever alpha the blends have left.
      c.a = 1;
      image.SetPixel(col, row, c);
    }
  }
  return image;
}

}  // namespace SplashArt

}  // namespace zindra
