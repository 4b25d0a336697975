#include "game/art/background_pictures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/cores.h"
#include "game/art/paint.h"

namespace zindra::art {

namespace {

struct Scene {
  int seed;
  // Where the water lies (unit coordinates) and how big it is; radius 0 for none.
  Vec2 lakeCentre;
  float lakeRadius;
  int lanterns;
  Color grassDark, grassLight;
  // Pine crowns seen from above along the sides, and fireflies drifting between them.
  int pines = 0, fireflies = 0;
  // Up among the mountains: scree and old snow between the turf, and the moon's cool light
  // (and its stars in the water) instead of the lanterns' warm one.
  bool highland = false;
};

// Each octave turned a different way, so the noise grid never lines up into squares.
float Octaves(Vec2 p, int seed) {
  return Noise(p, seed) * 0.55f + Noise(Rotate(p, 37) * 2.1f, seed + 1) * 0.28f +
         Noise(Rotate(p, 71) * 4.3f, seed + 2) * 0.17f;
}

float Scatter(int i, int seed) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(seed) * 97531u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xffff) / 65535.0f;
}

struct Dot {
  Vec2 at;
  float radius;
  float turn;  // degrees
};

// Where a scene's stones, lily pads and flowers lie: worked out once per picture, not for
// each of its million pixels.
struct Layout {
  static constexpr int kStones = 14, kPads = 6, kFlowers = 40, kPines = 12, kFireflies = 30;
  Dot stones[kStones];
  Dot pads[kPads];
  Vec2 flowers[kFlowers];
  Dot pines[kPines];
  Vec2 fireflies[kFireflies];
};

Layout LayoutFor(const Scene& s) {
  Layout layout;
  for (int i = 0; i < Layout::kStones; ++i)
    layout.stones[i] = {{Scatter(i, s.seed) * 1.9f - 0.95f, Scatter(i, s.seed + 3) * 3.4f - 1.7f},
                        0.05f + Scatter(i, s.seed + 7) * 0.06f, Scatter(i, s.seed + 9) * 180};
  for (int i = 0; i < Layout::kPads; ++i)
    layout.pads[i] = {s.lakeCentre + Vec2{(Scatter(i, s.seed + 21) - 0.5f) * s.lakeRadius * 1.5f,
                                          (Scatter(i, s.seed + 22) - 0.5f) * s.lakeRadius * 1.2f},
                      0.05f + Scatter(i, s.seed + 23) * 0.05f, Scatter(i, s.seed + 24) * 360};
  for (int i = 0; i < Layout::kFlowers; ++i)
    layout.flowers[i] = {Scatter(i, s.seed + 31) * 2 - 1, Scatter(i, s.seed + 32) * 3.6f - 1.8f};
  // Pines stand in two files down the sides, so the middle, where the balls roll, stays open.
  for (int i = 0; i < Layout::kPines; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float row = static_cast<float>(i / 2) / (Layout::kPines / 2 - 1);
    const Vec2 at{side * (0.8f + Scatter(i, s.seed + 41) * 0.18f),
                  -1.65f + row * 3.3f + (Scatter(i, s.seed + 42) - 0.5f) * 0.3f};
    layout.pines[i] = {at, 0.17f + Scatter(i, s.seed + 43) * 0.08f, Scatter(i, s.seed + 44) * 360};
  }
  for (int i = 0; i < Layout::kFireflies; ++i)
    layout.fireflies[i] = {Scatter(i, s.seed + 51) * 2 - 1, Scatter(i, s.seed + 52) * 3.5f - 1.75f};
  return layout;
}

// Further than `reach` from a dot's centre, its shape cannot touch the pixel: the exact
// (and dearer) distance is not needed there.
bool OutOfReach(Vec2 p, Vec2 centre, float reach) { return (p - centre).SqrMagnitude() > reach * reach; }

// Grey scree and patches of old snow breaking through the high turf.
Color Highland(Color c, Vec2 p, float px, int seed) {
  const float scree = Octaves(Rotate(p, 17) * 2.2f, seed + 61);
  const float grit = Noise(Rotate(p, 29) * 26.0f, seed + 62) * 0.6f + Noise(Rotate(p, 67) * 55.0f, seed + 64) * 0.4f;
  c = Mix(c, Mix(Color::Hex(0x444a5c), Color::Hex(0x60667a), grit), SmoothStep(0.58f, 0.7f, scree) * 0.6f);
  // Old snow lies only in small hollows, dimmed by the night, so it never outshines a ball.
  const float snow = Octaves(Rotate(p, 53) * 3.1f + Vec2{3, 1}, seed + 63);
  const Color drift = Mix(Color::Hex(0x6c7a98), Color::Hex(0x9eaac4), SmoothStep(0.76f, 0.84f, snow));
  return Mix(c, drift, Fill((0.76f - snow) * 0.5f, px * 3) * 0.6f);
}

// A pine seen from above: tiers of needled stars, lit from the upper left, with its shadow
// falling to the lower right.
Color PineCrown(Color c, Vec2 p, float px, const Dot& pine) {
  const float r = pine.radius;
  if (OutOfReach(p, pine.at, r * 1.45f)) return c;
  const Vec2 q = p - pine.at;
  c = Mix(c, Color::Hex(0x08141a), Fill(SdCircle(q - Vec2{r * 0.22f, -r * 0.28f}, r * 0.95f), px * 8) * 0.55f);
  for (int tier = 0; tier < 3; ++tier) {
    const float size = r * (1 - 0.3f * static_cast<float>(tier));
    const float d = SdStar(Rotate(q, pine.turn + 20.0f * static_cast<float>(tier)), size, size * 0.62f, 9);
    if (d > px * 2) continue;
    const float lit = SmoothStep(size, -size, q.x - q.y);
    Color needles = Mix(Color::Hex(0x102a2c), Color::Hex(0x3a6e56), lit * (0.55f + 0.22f * static_cast<float>(tier)));
    needles = Shade(needles, 0.9f + 0.2f * Noise(Rotate(q, 40) * 60.0f, 71));
    c = Mix(Mix(c, Color::Hex(0x0a1a1e), Fill(d - px * 3, px * 3) * 0.4f), needles, Fill(d, px));
  }
  return c;
}

// The night sky's stars mirrored in still water, a few to each patch of the lake.
Color StarsInWater(Color water, Vec2 p, float px, int seed) {
  constexpr float kCell = 0.07f;
  const int cx = static_cast<int>(std::floor(p.x / kCell)), cy = static_cast<int>(std::floor(p.y / kCell));
  const int cell = cx * 7919 + cy * 104729;
  if (Scatter(cell, seed + 81) < 0.7f) return water;
  const Vec2 star{(static_cast<float>(cx) + 0.2f + 0.6f * Scatter(cell, seed + 82)) * kCell,
                  (static_cast<float>(cy) + 0.2f + 0.6f * Scatter(cell, seed + 83)) * kCell};
  const float size = 0.0025f + 0.003f * Scatter(cell, seed + 84);
  water = Mix(water, Color::Hex(0x9ab8ff), std::exp(-(p - star).SqrMagnitude() / (size * size * 9)) * 0.35f);
  return Mix(water, Color::Hex(0xf4f6ff), Fill(SdCircle(p - star, size), px) * 0.9f);
}

// A firefly: a green-gold spark in a soft halo.
Color Firefly(Color c, Vec2 p, float px, Vec2 at) {
  constexpr float kHalo = 0.045f;
  if (OutOfReach(p, at, kHalo * 2.5f)) return c;
  const float d2 = (p - at).SqrMagnitude();
  c = Mix(c, Color::Hex(0xc8f07a), std::exp(-d2 / (kHalo * kHalo)) * 0.4f);
  return Mix(c, Color::Hex(0xf6ffd8), Fill(SdCircle(p - at, 0.006f), px));
}

Color PaintAt(Vec2 p, float px, const Scene& s, const Layout& layout) {
  float grass = Octaves(p * 3.0f, s.seed);
  Color c = Mix(s.grassDark, s.grassLight, grass);
  // Fine blades and clover.
  float blades = Noise(Rotate(p, 23) * 30.0f, s.seed + 5) * 0.5f + Noise(Rotate(p, 61) * 47.0f, s.seed + 6) * 0.5f;
  c = Mix(c, Shade(s.grassLight, 1.15f), SmoothStep(0.55f, 0.8f, blades) * 0.22f);
  if (s.highland) c = Highland(c, p, px, s.seed);
  // Stepping stones, scattered. Twice the long radius away, the stone's distance is
  // already past the two pixels it is drawn within.
  for (const Dot& stone : layout.stones) {
    const float r = stone.radius;
    if (OutOfReach(p, stone.at, 2 * 1.3f * r)) continue;
    float d = SdEllipse(Rotate(p - stone.at, stone.turn), {r * 1.3f, r});
    if (d < px * 2) {
      Color stoneColour =
          Mix(Color::Hex(0x5a5870), Color::Hex(0x8c88a0), SmoothStep(-r, r, (p.y - stone.at.y) - (p.x - stone.at.x)));
      c = Mix(Mix(c, Color::Hex(0x10201a), Fill(d - 0.012f, px) * 0.5f), stoneColour, Fill(d, px));
    }
  }
  if (s.lakeRadius > 0) {
    float shore = SdEllipse(p - s.lakeCentre, {s.lakeRadius * 1.15f, s.lakeRadius}) +
                  (Octaves(p * 6.0f, s.seed + 11) - 0.5f) * 0.08f;
    if (shore < 0.05f) {
      const float shallow = SmoothStep(-s.lakeRadius, 0.0f, shore);
      Color water = s.highland ? Mix(Color::Hex(0x0c1c34), Color::Hex(0x24446a), shallow)
                               : Mix(Color::Hex(0x12384c), Color::Hex(0x2a6a7a), shallow);
      float ripple = std::sin((p - s.lakeCentre).Magnitude() * 70 + Noise(p * 9.0f, s.seed) * 6);
      water = Mix(water, s.highland ? Color::Hex(0xb8ccf0) : Color::Hex(0x8fd0e0), SmoothStep(0.93f, 1.0f, ripple) * 0.18f);
      if (s.highland) water = StarsInWater(water, p, px, s.seed);
      c = Mix(Mix(c, Color::Hex(0x3a3428), Fill(shore - 0.035f, px)), water, Fill(shore, px));
      for (int i = 0; i < Layout::kPads; ++i) {
        const Dot& pad = layout.pads[i];
        const float r = pad.radius;
        // A pad is a disc with a notch: never nearer than its circle.
        if (s.highland || shore >= 0 || OutOfReach(p, pad.at, r + px * 2 + 0.01f)) continue;
        Vec2 q = Rotate(p - pad.at, pad.turn);
        float padShape = std::max(SdCircle(q, r), -SdTriangle(q, {0, 0}, {r * 1.2f, r * 0.5f}, {r * 1.2f, -r * 0.1f}));
        if (padShape < px * 2) {
          Color leaf = Mix(Color::Hex(0x2f6a3a), Color::Hex(0x5a9a52), SmoothStep(-r, r, q.y - q.x));
          c = Mix(c, leaf, Fill(padShape, px));
          if (i % 2 == 0)
            c = Mix(c, Color::Hex(0xf7c6d8), Fill(SdStar(q - Vec2{-r * 0.3f, 0}, r * 0.45f, r * 0.2f, 6), px));
        }
      }
    }
  }
  // Flowers dotted in the grass.
  constexpr float kFlowerRadius = 0.012f;
  for (int i = 0; i < Layout::kFlowers; ++i) {
    const Vec2 at = layout.flowers[i];
    if (OutOfReach(p, at, kFlowerRadius + px + 0.001f)) continue;
    float d = SdCircle(p - at, kFlowerRadius);
    if (d < px) {
      // High up, gentians and edelweiss in place of the garden's warm colours.
      Color petal = i % 3 == 0   ? Color::Hex(0xf5e6ff)
                    : s.highland ? (i % 3 == 1 ? Color::Hex(0x8aa6ff) : Color::Hex(0xe8ecf8))
                    : i % 3 == 1 ? Color::Hex(0xffd36a)
                                 : Color::Hex(0xff9ab8);
      c = Mix(c, petal, Fill(d, px) * 0.85f);
    }
  }
  for (int i = 0; i < std::min(s.pines, Layout::kPines); ++i) c = PineCrown(c, p, px, layout.pines[i]);
  for (int i = 0; i < std::min(s.fireflies, Layout::kFireflies); ++i) c = Firefly(c, p, px, layout.fireflies[i]);
  // The moon stands off the upper left: its cool light over the high meadow.
  if (s.highland) c = Mix(c, Color::Hex(0xa8bce8), std::exp(-(p - Vec2{-0.9f, 1.9f}).SqrMagnitude() * 0.6f) * 0.22f);
  // Warm pools of lantern light, and dusk settling toward the edges.
  for (int i = 0; i < s.lanterns; ++i) {
    Vec2 at{(i % 2 == 0 ? -0.85f : 0.85f), 1.5f - i * (3.0f / std::max(1, s.lanterns - 1))};
    float glow = std::exp(-(p - at).SqrMagnitude() * 9);
    c = Mix(c, Color::Hex(0xffb86a), glow * 0.35f);
    c = Mix(c, Color::Hex(0xfff2c8), Fill(SdCircle(p - at, 0.03f), px));
  }
  float vignette = SmoothStep(0.55f, 1.25f, Vec2{p.x * 0.95f, p.y * 0.55f}.Magnitude());
  c = Mix(c, Color::Hex(0x0e1a2a), vignette * 0.55f);
  c.a = 1;
  return c;
}

const Scene* SceneFor(const std::string& name) {
  static const Scene meadow{1, {-0.7f, -1.3f}, 0.45f, 4, Color::Hex(0x1c3f36), Color::Hex(0x3e6e48)};
  static const Scene lake{2, {0.2f, 0.2f}, 0.55f, 4, Color::Hex(0x183a38), Color::Hex(0x36624a)};
  static const Scene lanterns{3, {0.8f, 1.45f}, 0.3f, 6, Color::Hex(0x1a2e3a), Color::Hex(0x34524e)};
  // A pine wood at night: two stone lanterns and the fireflies light it, no water.
  static const Scene pinewood{4, {0, 0}, 0, 2, Color::Hex(0x12252a), Color::Hex(0x2a4640), 12, 30};
  // The high meadow by a mountain tarn under the moon and the stars.
  static const Scene tarn{5, {-0.25f, 0.95f}, 0.5f, 0, Color::Hex(0x1a2c36), Color::Hex(0x3a5050), 4, 0, true};
  if (name == "Background_Meadow") return &meadow;
  if (name == "Background_Lake") return &lake;
  if (name == "Background_Lanterns") return &lanterns;
  if (name == "Background_Pinewood") return &pinewood;
  if (name == "Background_Tarn") return &tarn;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& BackgroundNames() {
  static const std::vector<std::string> names = {"Background_Lake", "Background_Meadow", "Background_Lanterns",
                                                 "Background_Pinewood", "Background_Tarn"};
  return names;
}

engine::Image PaintBackground(const std::string& name) {
  const Scene* scene = SceneFor(name);
  if (!scene) return {};
  // A backdrop is a million pixels, so its rows are shared out among threads.
  constexpr int w = kBackgroundPixelWidth, h = kBackgroundPixelHeight;
  const float px = 2.0f / std::min(w, h);
  engine::Image image(kBackgroundPixelWidth, kBackgroundPixelHeight);
  const Layout layout = LayoutFor(*scene);
  std::atomic<int> nextRow{0};
  auto work = [&] {
    for (int y = nextRow++; y < kBackgroundPixelHeight; y = nextRow++)
      for (int x = 0; x < kBackgroundPixelWidth; ++x)
        image.SetPixel(x, y, PaintAt(Vec2{(x + 0.5f - w * 0.5f) * px, (h * 0.5f - y - 0.5f) * px}, px, *scene, layout));
  };
  unsigned helpers = std::clamp(engine::UsableCores(), 1u, 8u) - 1;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return image;
}

}  // namespace zindra::art
