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
  static constexpr int kStones = 14, kPads = 6, kFlowers = 40;
  Dot stones[kStones];
  Dot pads[kPads];
  Vec2 flowers[kFlowers];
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
  return layout;
}

// Further than `reach` from a dot's centre, its shape cannot touch the pixel: the exact
// (and dearer) distance is not needed there.
bool OutOfReach(Vec2 p, Vec2 centre, float reach) { return (p - centre).SqrMagnitude() > reach * reach; }

Color PaintAt(Vec2 p, float px, const Scene& s, const Layout& layout) {
  float grass = Octaves(p * 3.0f, s.seed);
  Color c = Mix(s.grassDark, s.grassLight, grass);
  // Fine blades and clover.
  float blades = Noise(Rotate(p, 23) * 30.0f, s.seed + 5) * 0.5f + Noise(Rotate(p, 61) * 47.0f, s.seed + 6) * 0.5f;
  c = Mix(c, Shade(s.grassLight, 1.15f), SmoothStep(0.55f, 0.8f, blades) * 0.22f);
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
      Color water = Mix(Color::Hex(0x12384c), Color::Hex(0x2a6a7a), SmoothStep(-s.lakeRadius, 0.0f, shore));
      float ripple = std::sin((p - s.lakeCentre).Magnitude() * 70 + Noise(p * 9.0f, s.seed) * 6);
      water = Mix(water, Color::Hex(0x8fd0e0), SmoothStep(0.93f, 1.0f, ripple) * 0.18f);
      c = Mix(Mix(c, Color::Hex(0x3a3428), Fill(shore - 0.035f, px)), water, Fill(shore, px));
      for (int i = 0; i < Layout::kPads; ++i) {
        const Dot& pad = layout.pads[i];
        const float r = pad.radius;
        // A pad is a disc with a notch: never nearer than its circle.
        if (shore >= 0 || OutOfReach(p, pad.at, r + px * 2 + 0.01f)) continue;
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
      Color petal = i % 3 == 0 ? Color::Hex(0xf5e6ff) : i % 3 == 1 ? Color::Hex(0xffd36a) : Color::Hex(0xff9ab8);
      c = Mix(c, petal, Fill(d, px) * 0.85f);
    }
  }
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
  if (name == "Background_Meadow") return &meadow;
  if (name == "Background_Lake") return &lake;
  if (name == "Background_Lanterns") return &lanterns;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& BackgroundNames() {
  static const std::vector<std::string> names = {"Background_Meadow", "Background_Lake", "Background_Lanterns"};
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
