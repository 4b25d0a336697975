/*
 * Paints the two covers a ball can wear, ice and a metal cage, once for each layer count, and adds
 * them to a picture set under names built from that count. Both painters work out the colour and
 * opacity of one sample at a time, laying features over each other in a fixed order. The ice takes
 * its facets and cracks from a seeded hash instead of a random generator, so a given count comes
 * out the same each time it is painted.
 */
#include "game/art/cover_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/paint.h"

namespace zindra::art {

namespace {

using engine::Image;
using engine::Mathf::Deg2Rad;

constexpr int kIcePixels = 160;
constexpr float kIceWorld = 0.68f;
constexpr int kCagePixels = 150;
constexpr float kCageWorld = 0.64f;

// Repeatable scatter in 0..1.
float Scatter(int i, int seed) {
  // Unsigned arithmetic wraps, so the products may overflow freely. The low 16 bits are divided by
  // 65535, which makes both 0 and 1 possible results.
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(seed) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xffff) / 65535.0f;
}

struct Crack {
  std::vector<Vec2> points;
};

std::vector<Crack> CracksFor(int layers) {
  // Fewer layers left, more broken: four cracks on the last layer, none from five up.
  int count = std::max(0, 5 - layers);
  std::vector<Crack> cracks;
  // The point of impact moves with the count, from (0.13, -0.08) at one layer to (-0.02, 0.04) at
  // four, so the crack patterns do not share a centre.
  Vec2 impact{0.18f - 0.05f * layers, -0.12f + 0.04f * layers};
  for (int c = 0; c < count; ++c) {
    Crack crack;
    Vec2 p = impact;
    // Cracks start evenly spread round the impact, 90 degrees apart for four, each turned on by up
    // to 50. A count of zero never enters the loop, so nothing is divided by it.
    float heading = c * (360.0f / count) + Scatter(c, layers) * 50;
    crack.points.push_back(p);
    for (int s = 0; s < 4; ++s) {
      heading += (Scatter(c * 7 + s, layers * 3) - 0.5f) * 50;
      float len = 0.18f + Scatter(c * 11 + s, layers * 5) * 0.12f;
      p = p + Vec2{std::cos(heading * Deg2Rad), std::sin(heading * Deg2Rad)} * len;
      crack.points.push_back(p);
    }
    cracks.push_back(crack);
  }
  return cracks;
}

Image IcePicture(int layers) {
  Canvas canvas(kIcePixels, kIcePixels);
  float px = canvas.pixel();
  const float radius = 0.92f;
  std::vector<Vec2> seeds;
  int seedCount = 7 + layers * 2;
  for (int i = 0; i < seedCount; ++i) {
    // The square root spreads the seeds evenly over the disc; a plain random radius would crowd
    // them near the centre.
    float a = Scatter(i, 100 + layers) * 360, r = std::sqrt(Scatter(i, 200 + layers)) * radius;
    seeds.push_back(Vec2{std::cos(a * Deg2Rad), std::sin(a * Deg2Rad)} * r);
  }
  std::vector<Crack> cracks = CracksFor(layers);
  float thickness = std::min(1.0f, 0.3f + 0.08f * layers);
  canvas.LayerSmooth([&](Vec2 p) {
    float r = p.Magnitude();
    float cover = Fill(r - radius, px);
    if (cover <= 0) return Color::Clear();
    int nearest = 0;
    // Keeps the two smallest distances: the nearest seed decides the facet, and the gap between
    // the two tells how close the sample is to a seam.
    float d1 = 1e9f, d2 = 1e9f;
    for (int i = 0; i < seedCount; ++i) {
      float d = (p - seeds[i]).Magnitude();
      if (d < d1) {
        d2 = d1;
        d1 = d;
        nearest = i;
      } else if (d < d2) {
        d2 = d;
      }
    }
    float edge = (d2 - d1) * 0.5f;
    // Each facet leans its own way, so the light catches some and not others.
    Vec2 lean = Vec2{Scatter(nearest, 7) - 0.5f, Scatter(nearest, 9) - 0.5f};
    float facet = 0.5f + Vec2::Dot(lean, Vec2{-0.7f, 0.7f}) * 1.4f;
    Color c = Mix(Color::Hex(0x8fd8f0), Color::Hex(0xf4fdff), std::clamp(facet, 0.0f, 1.0f));
    float alpha = (0.22f + 0.3f * std::clamp(facet, 0.0f, 1.0f)) * thickness;
    float seam = SmoothStep(0.02f, 0.004f, edge);
    c = Mix(c, Color::White(), seam * 0.8f);
    // From here each feature can only raise alpha, so a later faint one never thins an earlier
    // strong one; the 0.1 keeps plain facets from vanishing in thin ice.
    alpha = std::max(alpha, seam * 0.55f * thickness + 0.1f);
    // The thick outer edge of the shell.
    float rim = SmoothStep(radius - 0.14f, radius - 0.02f, r);
    c = Mix(c, Color::Hex(0xe8fbff), rim * 0.7f);
    alpha = std::max(alpha, rim * (0.45f + 0.25f * thickness));
    float inner = SmoothStep(0.02f, 0.0f, std::fabs(r - (radius - 0.17f)));
    c = Mix(c, Color::Hex(0x5cb6d8), inner * 0.5f);
    alpha = std::max(alpha, inner * 0.35f);
    float glint = Fill(SdEllipse(Rotate(p - Vec2{-0.42f, 0.46f}, -42), {0.2f, 0.06f}), 0.05f);
    c = Mix(c, Color::White(), glint);
    alpha = std::max(alpha, glint * 0.9f);
    for (const Crack& crack : cracks)
      for (size_t i = 1; i < crack.points.size(); ++i) {
        float d = SdSegment(p, crack.points[i - 1], crack.points[i]);
        // Tapers along the crack: 0.0187 on the first piece, 0.0088 on the fourth.
        float width = 0.022f * (1.0f - 0.15f * i);
        float line = Fill(d - width, px * 1.5f);
        float halo = Fill(d - width * 2.6f, px * 3);
        c = Mix(c, Color::Hex(0x3a86a8), halo * 0.35f);
        c = Mix(c, Color::White(), line);
        alpha = std::max(alpha, std::max(line * 0.95f, halo * 0.5f));
      }
    // Cover is applied last, which cuts cracks that run past the shell at its rim.
    return WithAlpha(c, std::clamp(alpha, 0.0f, 1.0f) * cover);
  });
  return canvas.ToImage();
}

// The front half of a great circle around the ball: a half ellipse, `tilt` of its
// major radius wide, turned by `angle`. Unsigned distance.
float FrontArc(Vec2 p, float radius, float tilt, float angle) {
  Vec2 q = Rotate(p, -angle);
  // On the far side only the two ends of the arc count, which gives the band round ends and leaves
  // that half of the ellipse undrawn.
  if (q.y < 0) return std::min((q - Vec2{radius, 0}).Magnitude(), (q - Vec2{-radius, 0}).Magnitude());
  return std::fabs(SdEllipse(q, {radius, radius * tilt}));
}

Color MetalStrip(float distance, float halfWidth, Color dark, Color light) {
  float across = std::clamp(distance / halfWidth, 0.0f, 1.0f);
  // Rounded strip: bright along the middle, falling off to both edges.
  return Mix(light, dark, across * across);
}

Image CagePicture(int layers) {
  Canvas canvas(kCagePixels, kCagePixels);
  float px = canvas.pixel();
  const float radius = 0.84f, half = 0.065f;
  const Color steelDark = Color::Hex(0x3e4656), steelLight = Color::Hex(0xd9e1ee);
  const Color bronzeDark = Color::Hex(0x6a4418), bronzeLight = Color::Hex(0xf3cf85);
  canvas.LayerSmooth([&](Vec2 p) {
    Color c = Color::Clear();
    float ring = std::fabs(p.Magnitude() - radius);
    if (ring < half * 1.4f + px) {
      Color shade = MetalStrip(ring, half * 1.4f, bronzeDark, bronzeLight);
      c = Over(c, WithAlpha(shade, Fill(ring - half * 1.4f, px)));
    }
    for (int k = 0; k < layers; ++k) {
      // Half a turn is shared among the bands: three lie at 45, 105 and 165 degrees, so their six
      // ends fall 60 degrees apart round the ring.
      float angle = 45 + k * 180.0f / layers;
      float d = FrontArc(p, radius, 0.42f, angle);
      if (d > half + px * 2) continue;
      // A dark gap first, so crossing bands read as woven rather than merged.
      c = Over(c, WithAlpha(Color::Hex(0x141824), Fill(d - half - px * 1.5f, px) * 0.6f));
      c = Over(c, WithAlpha(MetalStrip(d, half, steelDark, steelLight), Fill(d - half, px)));
    }
    // A second pass, so no band painted later can cover a rivet.
    for (int k = 0; k < layers; ++k) {
      float angle = 45 + k * 180.0f / layers;
      for (float end : {0.0f, 180.0f}) {
        Vec2 at = Rotate(Vec2{radius, 0}, angle + end);
        float rivet = SdCircle(p - at, 0.085f);
        if (rivet > px * 2) continue;
        Color brass = Mix(bronzeLight, bronzeDark, SmoothStep(-0.08f, 0.08f, (p.x - at.x) - (p.y - at.y)));
        c = Over(c, WithAlpha(brass, Fill(rivet, px)));
      }
    }
    return c;
  });
  return canvas.ToImage();
}

}  // namespace

std::string IceCoverPicture(int layers) { return "cover/ice/" + std::to_string(layers); }
std::string ProtectCoverPicture(int layers) { return "cover/protect/" + std::to_string(layers); }

void AddCoverPictures(PictureSet& set) {
  for (int layers = 1; layers <= kMaxCoverLayers; ++layers) {
    set.Add(IceCoverPicture(layers), {kIcePixels, kIcePixels, [layers] { return IcePicture(layers); }},
            engine::Vec2{kIceWorld, kIceWorld});
    set.Add(ProtectCoverPicture(layers), {kCagePixels, kCagePixels, [layers] { return CagePicture(layers); }},
            engine::Vec2{kCageWorld, kCageWorld});
  }
}

}  // namespace zindra::art
