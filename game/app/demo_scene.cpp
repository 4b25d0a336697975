/*
 * Builds a small showcase scene in code: a title, a button with a sound, a stone track and a gate
 * that counts balls. RegisterDemoScene hands the builder to the engine; once the spawner starts,
 * its routine adds balls one by one, and tweens carry them along the shared path through the gate.
 * The ball pictures and the sound are computed here. DemoStateHash condenses positions and the
 * gate's count into one number for comparing runs.
 */
#include "game/app/demo_scene.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/catmull_rom.h"
#include "engine/tween/tween.h"

namespace zindra {

namespace {

const std::vector<engine::Vec3>& DemoPath() {
  static const std::vector<engine::Vec3> path = {
      {-3, 5, 0}, {2.5f, 4, 0}, {2.5f, 1.5f, 0}, {-2.5f, 0.5f, 0}, {-2.5f, -2, 0}, {2.5f, -3, 0}, {0, -5.5f, 0}};
  return path;
}

// The collider radius of 0.26 in MakeBall is half of this; change both together.
constexpr float kBallDiameter = 0.52f;

// A glossy ball: light core to dark rim, a sharp highlight upper-left, a soft shade
// lower-right.
engine::Image PaintBall(engine::Color base, int size = 96) {
  engine::Image image(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1) continue;
      // (1 - d) * r is the distance to the rim in pixels, so alpha falls only over the last one:
      // at size 96, d = 0.99 gives 0.01 * 48 = 0.48.
      float edge = std::clamp((1 - d) * r, 0.0f, 1.0f);  // antialiased rim
      float hx = dx + 0.35f, hy = dy + 0.35f;
      // Brightest at (-0.35, -0.35). The middle of the ball is about 0.495 away, so core is about
      // 0.6 there and the blend below about 0.7; towards the lower right core reaches 0 and the
      // blend stays at 0.25.
      float core = std::clamp(1 - std::sqrt(hx * hx + hy * hy) * 0.8f, 0.0f, 1.0f);
      engine::Color c = engine::Color::Lerp(base * engine::Color(0.35f, 0.35f, 0.4f), base, 0.25f + 0.75f * core);
      float shade = std::clamp((dx + dy) * 0.35f, 0.0f, 0.35f);
      c = engine::Color::Lerp(c, engine::Color::Black(), shade);
      float sx = dx + 0.38f, sy = dy + 0.42f;
      float gloss = std::clamp(1 - std::sqrt(sx * sx + sy * sy) / 0.22f, 0.0f, 1.0f);
      c = engine::Color::Lerp(c, engine::Color::White(), gloss * gloss * 0.9f);
      c.a = edge;
      image.SetPixel(x, y, c);
    }
  }
  return image;
}

std::shared_ptr<engine::Texture> BallTexture(engine::Color base) {
  return engine::Texture::FromImage(PaintBall(base));
}

engine::Sprite BallSprite(const std::shared_ptr<engine::Texture>& texture, float diameter) {
  // Pixels per world unit: 96 / 0.52 is about 185, so the ball spans its diameter whatever the
  // texture's size.
  engine::Sprite sprite = engine::Sprite::FromTexture(texture, texture->width() / diameter);
  return sprite;
}

// A short soft "pop": a falling sine with a quick decay.
engine::AudioClipPtr PopClip() {
  const int rate = 44100;
  // An eighth of a second, 5512 samples. By the end the decay is down to exp(-3.75), about 0.02,
  // so the clip stops almost silent.
  std::vector<float> samples(rate / 8);
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    // Because the phase is freq * t, the pitch heard falls twice as fast as freq does: it is 660 -
    // 4800 * t, from 660 Hz to about 60 Hz at the end.
    float freq = 660 - 2400 * t;
    samples[i] = 0.6f * std::sin(2 * engine::Mathf::PI * freq * t) * std::exp(-t * 30);
  }
  return engine::AudioClip::FromSamples("pop", std::move(samples), rate);
}

// Plays its sound when pressed, and bounces a little.
class DemoButton : public engine::Component {
 public:
  int presses = 0;
  void OnPointerDown() override {
    ++presses;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    transform().SetLocalScale(0.9f);
    engine::TweenArgs args;
    args.time = 0.25f;
    args.easeType = engine::EaseType::easeOutBack;
    engine::Tween::ScaleTo(gameObject(), engine::Vec3::one(), args);
  }
};

// Counts the balls that roll through it.
class DemoGate : public engine::Component {
 public:
  // Counts entries, not different balls: the balls loop along the path, so one ball adds to it
  // again on a later round.
  int passed = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag("Sphere")) ++passed;
  }
};

// Puts a new ball on the path every 0.75 s until there are enough.
class DemoSpawner : public engine::Component {
 public:
  static constexpr int kBalls = 12;

  void Start() override { StartRoutine(Spawn()); }

 private:
  engine::Routine Spawn() {
    for (int i = 0; i < kBalls; ++i) {
      MakeBall();
      // The wait follows each ball, so the first appears at once and the twelfth after 11 * 0.75 =
      // 8.25 s.
      co_await engine::WaitForSeconds(0.75f);
    }
  }

  void MakeBall() {
    engine::Scene& scene = gameObject().scene();
    engine::GameObject& ball = scene.CreateObject("ball");
    ball.SetTag("Sphere");
    ball.transform().SetPosition(DemoPath().front());
    ball.AddComponent<engine::CircleCollider>(0.26f);
    static const engine::Color kColours[] = {engine::Color::Hex(0x2f7fe0), engine::Color::Hex(0x3fbf5a),
                                             engine::Color::Hex(0x9a5ad8), engine::Color::Hex(0xe04848),
                                             engine::Color::Hex(0xf2c23a)};
    auto& look = ball.AddComponent<engine::SpriteRenderer>();
    // Indexes kColours and textures_, both five long, so the code counts on Range leaving out its
    // upper bound. This draw comes before the one for the speed; swapping them changes what a
    // given seed produces.
    int colour = engine::Random::Range(0, 5);
    if (!textures_[colour]) textures_[colour] = BallTexture(kColours[colour]);
    look.sprite = BallSprite(textures_[colour], kBallDiameter);
    look.sortingOrder = 2;
    engine::TweenArgs args;
    args.speed = engine::Random::Range(1.5f, 3.0f);
    args.easeType = engine::EaseType::linear;
    args.loopType = engine::LoopType::loop;
    engine::Tween::MoveAlongPath(ball, DemoPath(), args);
  }

  std::shared_ptr<engine::Texture> textures_[5];
};

// The track: a row of dark stones along the path, under the balls.
void BuildTrack(engine::Scene& scene) {
  engine::CatmullRomPath curve(DemoPath());
  auto stone = engine::Texture::FromImage(PaintBall(engine::Color::Hex(0x3a4a55), 64));
  // Stones 0.62 wide set every 0.3 overlap, which makes the row read as one unbroken band.
  for (float d = 0; d < curve.length(); d += 0.3f) {
    engine::GameObject& o = scene.CreateObject("track");
    o.transform().SetPosition(curve.PointAtDistance(d));
    auto& look = o.AddComponent<engine::SpriteRenderer>();
    look.sprite = BallSprite(stone, 0.62f);
    look.color = engine::Color(1, 1, 1, 0.6f);
  }
}

void BuildDemo(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.orthographicSize = 6.4f;
  cam.backgroundColor = engine::Color::Hex(0x1b3340);

  engine::GameObject& title = scene.CreateObject("title");
  title.transform().SetPosition({0, 5.7f, 0});
  auto& text = title.AddComponent<engine::TextRenderer>();
  text.text = "Zindra engine demo";
  text.fontSize = 0.55f;
  text.color = engine::Color::Hex(0xf5e6c8);

  engine::GameObject& button = scene.CreateObject("button");
  button.transform().SetPosition({-2.1f, -4.5f, 0});
  auto& face = button.AddComponent<engine::SpriteRenderer>();
  face.sprite = BallSprite(BallTexture(engine::Color::Hex(0xd9a441)), 1.3f);
  button.AddComponent<engine::CircleCollider>(0.65f);
  auto& sound = button.AddComponent<engine::AudioSource>();
  sound.SetClip(PopClip());
  button.AddComponent<DemoButton>();
  engine::GameObject& label = scene.CreateObject("label", &button.transform());
  label.transform().SetLocalPosition({0, -1.0f, 0});
  auto& labelText = label.AddComponent<engine::TextRenderer>();
  labelText.text = "press for a sound";
  labelText.fontSize = 0.32f;
  labelText.color = engine::Color::Hex(0xf5e6c8);
  labelText.sortingOrder = 3;

  BuildTrack(scene);
  engine::GameObject& gate = scene.CreateObject("gate");
  // The midpoint between the path's points (2.5, 1.5) and (-2.5, 0.5), so balls cross the gate on
  // their way from right to left. Moving those points means moving the gate.
  gate.transform().SetPosition({0, 1.0f, 0});
  gate.AddComponent<engine::BoxCollider>(engine::Vec2{0.6f, 2.0f});
  gate.AddComponent<DemoGate>();
  scene.CreateObject("spawner").AddComponent<DemoSpawner>();
}

void Mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

// Works on the bits, so the smallest difference in a position counts, and 0.0 and -0.0 give
// different hashes.
void MixFloat(uint64_t& h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  Mix(h, bits);
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine) { engine.RegisterScene(0, "Demo", BuildDemo); }

// Mixing depends on order, and objects are taken in the scene's order, so creating them in another
// order in BuildDemo changes the hash even if the picture looks the same. A scene without a gate
// is hashed from its objects alone.
uint64_t DemoStateHash(const engine::Scene& scene) {
  uint64_t h = 1469598103934665603ull;
  Mix(h, scene.objectCount());
  for (auto& object : scene.objects()) {
    engine::Vec3 p = object->transform().position();
    MixFloat(h, p.x);
    MixFloat(h, p.y);
    MixFloat(h, p.z);
  }
  if (auto* gate = scene.FindObjectOfType<DemoGate>()) Mix(h, static_cast<uint64_t>(gate->passed));
  return h;
}

}  // namespace zindra
