// Less drawing for the same pixels: opaque calls without blending, nothing drawn under an
// opaque quad that covers the view, and the static back of a frame drawn once into a layer.
// First what the device is asked to draw, then, on a real GL context, the pixels.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/desktop_platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Keeps the frame's draw calls (into the frame or into a layer) and counts layer copies.
class LayerRecordingDevice final : public RenderDevice {
 public:
  // One DoDrawQuads call, with the device state and whether it went into the layer. The centre of
  // its first quad lets a test tell which quad was drawn first.
  struct Call {
    DrawState state;
    int quads;
    bool intoLayer;
    float firstCentreX;
  };
  // Holds the latest frame only, since DoBeginFrame clears it; the layer copies are reset with it.
  std::vector<Call> calls;
  int layerCopies = 0;

  int CallsIntoFrame() const {
    int n = 0;
    for (const Call& c : calls) n += c.intoLayer ? 0 : 1;
    return n;
  }
  int QuadsIntoFrame() const {
    int n = 0;
    for (const Call& c : calls) n += c.intoLayer ? 0 : c.quads;
    return n;
  }

 protected:
  // Handles count up from 1, so 0 stays free to mean that there is no texture yet.
  DeviceTexture DoCreateTexture(int, int, const uint8_t*, TextureFilter) override { return ++lastTexture_; }
  void DoUpdateTexture(DeviceTexture, int, int, const uint8_t*) override {}
  void DoDestroyTexture(DeviceTexture) override {}
  void DoBeginFrame(int, int, Color) override {
    calls.clear();
    layerCopies = 0;
  }
  void DoDrawQuads(const Vertex* v, int quads, const DrawState& state) override {
    // Vertices 0 and 2 are opposite corners, so their mean is the centre even for a turned or
    // mirrored quad: corners at -3.5 and -2.5 give -3.
    calls.push_back({state, quads, intoLayer_, (v[0].x + v[2].x) / 2});
  }
  void DoEndFrame() override {}
  bool DoBeginLayer(DeviceTexture& layer, int, int, Color) override {
    // Written back through the reference, so a caller that keeps the handle gets the same layer
    // next time and a new one is made only for an empty handle.
    if (!layer) layer = ++lastTexture_;
    intoLayer_ = true;
    return true;
  }
  void DoEndLayer() override { intoLayer_ = false; }
  // Copying the layer is counted apart and does not appear among the recorded quads.
  void DoDrawLayer(DeviceTexture) override { ++layerCopies; }

 private:
  // Layers and pictures draw from one counter, so their handles cannot collide.
  DeviceTexture lastTexture_ = 0;
  bool intoLayer_ = false;
};

std::shared_ptr<Texture> Solid(Color c, int size = 4) { return Texture::FromImage(Image(size, size, c)); }

// Opaque but for one clear texel.
std::shared_ptr<Texture> WithAHole() {
  Image image(4, 4, Color::White());
  image.SetPixel(2, 1, Color::Clear());
  return Texture::FromImage(image);
}

// The position is the quad's centre and the rotation is in degrees; a size of 9 at the origin
// reaches from -4.5 to 4.5.
QuadParams Square(float x, float y, float size = 1, float rotation = 0) {
  QuadParams q;
  q.position = {x, y};
  q.size = {size, size};
  q.rotation = rotation;
  return q;
}

// --- Opaque quads ----------------------------------------------------------------------

TEST(SpriteBatcher, QuadsThatHideWhatIsBelowAreDrawnWithoutBlendingAndNoOthers) {
  struct Case {
    const char* name;
    // A function rather than a texture, so that a case can create a picture and then repaint it
    // before the draw.
    std::function<std::shared_ptr<Texture>()> texture;
    Color tint;
    BlendMode blend;
    ShaderKind shader;
    bool opaque;
  };
  // Opacity depends on picture, tint and blend mode together, and an alpha of 0.99 is already
  // enough to need blending. The last two rows repaint a picture after creation, once in each
  // direction, so an answer remembered from creation would be wrong.
  const std::vector<Case> cases = {
      {"an opaque picture at full tint", [] { return Solid(Color::Hex(0x336699)); }, Color::White(), BlendMode::Alpha,
       ShaderKind::Sprite, true},
      {"the same in grey", [] { return Solid(Color::Hex(0x336699)); }, Color::White(), BlendMode::Alpha,
       ShaderKind::Grayscale, true},
      {"an opaque picture faded a little", [] { return Solid(Color::Hex(0x336699)); }, Color{1, 1, 1, 0.99f},
       BlendMode::Alpha, ShaderKind::Sprite, false},
      {"an opaque picture as a glow", [] { return Solid(Color::Hex(0x336699)); }, Color::White(),
       BlendMode::Additive, ShaderKind::Sprite, false},
      {"a picture with one clear texel", WithAHole, Color::White(), BlendMode::Alpha, ShaderKind::Sprite, false},
      {"a clear picture painted over opaque",
       [] {
         auto t = Solid(Color::Clear());
         t->SetPixels(Image(4, 4, Color::Hex(0x112233)));
         return t;
       },
       Color::White(), BlendMode::Alpha, ShaderKind::Sprite, true},
      {"an opaque picture given a clear patch",
       [] {
         auto t = Solid(Color::White());
         t->UpdateRegion(Image(1, 1, Color::Clear()), 3, 3);
         return t;
       },
       Color::White(), BlendMode::Alpha, ShaderKind::Sprite, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = std::make_shared<LayerRecordingDevice>();
    SpriteBatcher batcher(device);
    batcher.SetView({-10, 10, -10, 10}, 1);
    auto texture = c.texture();
    device->BeginFrame(20, 20, Color::Black());
    batcher.DrawQuad(*texture, {0, 0, 1, 1}, Square(0, 0), c.tint, {}, {false, false, c.blend, c.shader});
    // Quads are collected until the flush, which sends them to the device; without it there would
    // be no call to look at.
    batcher.Flush();
    ASSERT_EQ(device->calls.size(), 1u);
    EXPECT_EQ(device->calls[0].state.opaque, c.opaque);
  }
}

TEST(SpriteBatcher, OneQuadThatShowsWhatIsBelowHasItsWholeCallBlendedWithoutSplittingIt) {
  auto picture = Solid(Color::Hex(0x336699));
  // The number is the index of the half-transparent quad; -1 means all ten are opaque. First,
  // middle and last positions are tried because one such quad must decide for the whole call
  // wherever it sits.
  for (int faded : {-1, 0, 5, 9}) {
    SCOPED_TRACE(faded);
    auto device = std::make_shared<LayerRecordingDevice>();
    SpriteBatcher batcher(device);
    batcher.SetView({-10, 10, -10, 10}, 1);
    device->BeginFrame(20, 20, Color::Black());
    for (int i = 0; i < 10; ++i)
      batcher.DrawQuad(*picture, {0, 0, 1, 1}, Square(i - 5.0f, 0), Color{1, 1, 1, i == faded ? 0.5f : 1}, {0, i, 0});
    batcher.Flush();
    // All ten quads share a picture, so they must stay in a single call even when one of them is
    // faded.
    ASSERT_EQ(device->calls.size(), 1u);
    EXPECT_EQ(device->calls[0].state.opaque, faded < 0);
  }
}

// --- What an opaque quad covering the view hides ----------------------------------------

TEST(SpriteBatcher, NothingUnderAnOpaqueQuadCoveringTheWholeViewIsDrawn) {
  // 8 units wide and 6 tall; a cover has to reach x = ±4 and y = ±3.
  const ViewRect world{-4, 4, -3, 3};
  const ViewRect canvas{-4, 4, 3, -3};  // y down, as a canvas is drawn
  struct Case {
    const char* name;
    ViewRect view;
    QuadParams cover;
    Color tint;
    bool flipX;
    bool holed;
    bool hides;
  };
  // A square of 9 moved by 0.6 starts at x = -3.9 and leaves a strip of 0.1 uncovered. The square
  // of 8.5 turned by 45 degrees reaches about 6.01 along each axis, but the view corner (4, 3)
  // needs 4 + 3 = 7, so its bounds would give the wrong answer. A cover that meets the edges
  // exactly still counts.
  const std::vector<Case> cases = {
      {"an opaque square larger than the view", world, Square(0, 0, 9), Color::White(), false, false, true},
      {"the same square mirrored", world, Square(0, 0, 9), Color::White(), true, false, true},
      {"the same square over a canvas view", canvas, Square(0, 0, 9), Color::White(), false, false, true},
      {"a square just as large as the view", world, [] {
         QuadParams q = Square(0, 0);
         q.size = {8, 6};
         return q;
       }(), Color::White(), false, false, true},
      {"a square a little short of the view's edge", world, Square(0.6f, 0, 9), Color::White(), false, false, false},
      {"a turned square whose bounds hold the view but whose corners leave it", world, Square(0, 0, 8.5f, 45),
       Color::White(), false, false, false},
      {"a faded square", world, Square(0, 0, 9), Color{1, 1, 1, 0.99f}, false, false, false},
      {"a square with a clear texel", world, Square(0, 0, 9), Color::White(), false, true, false},
  };
  auto under = Solid(Color::Hex(0x808080)), opaque = Solid(Color::Hex(0x204060)), holed = WithAHole();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = std::make_shared<LayerRecordingDevice>();
    SpriteBatcher batcher(device);
    batcher.SetView(c.view, 1);
    device->BeginFrame(80, 60, Color::Black());
    // The x position names each quad: three under the cover, two over it.
    for (int i = 0; i < 3; ++i) batcher.DrawQuad(*under, {0, 0, 1, 1}, Square(i - 3.0f, 0), Color::White(), {0, i, 0});
    // Sorting order 5 puts the cover above the quads of order 0 to 2 and below those of order 6.
    batcher.DrawQuad(c.holed ? *holed : *opaque, {0, 0, 1, 1}, c.cover, c.tint, {0, 5, 0}, {c.flipX, false});
    for (int i = 0; i < 2; ++i) batcher.DrawQuad(*under, {0, 0, 1, 1}, Square(i + 2.0f, 0), Color::White(), {0, 6, 0});
    batcher.Flush();
    // Three are left when the cover hides the rest: the cover itself and the two above it.
    // Otherwise all 3 + 1 + 2 are drawn.
    EXPECT_EQ(device->QuadsIntoFrame(), c.hides ? 3 : 6);
    ASSERT_FALSE(device->calls.empty());
    // The first quad drawn is the cover when it hides the others, and otherwise the lowest one, at
    // x = -3.
    EXPECT_FLOAT_EQ(device->calls[0].firstCentreX, c.hides ? c.cover.position.x : -3.0f);
  }
}

// --- The static back through a layer ----------------------------------------------------

// A camera over a backdrop covering its view and three stamps on it, all static, and a
// moving sprite over them.
struct BackScene {
  // Declared first because the renderer is built from the engine and the device; members are made
  // in this order and destroyed in reverse.
  Engine e;
  std::shared_ptr<LayerRecordingDevice> device = std::make_shared<LayerRecordingDevice>();
  Renderer renderer{e, device};
  std::shared_ptr<Texture> backdropPicture = Solid(Color::Hex(0x2a5a3a));
  // The clear texel makes stamps and ball need blending, which sets their calls apart from the
  // opaque backdrop's.
  std::shared_ptr<Texture> stampPicture = WithAHole();
  std::shared_ptr<Texture> ballPicture = WithAHole();
  // The raw pointers below refer to components held by the scene, not by this struct.
  Camera* camera = nullptr;
  SpriteRenderer* backdrop = nullptr;
  std::vector<SpriteRenderer*> stamps;
  SpriteRenderer* ball = nullptr;

  BackScene() {
    GameObject& cam = e.scene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 5;
    // 30 units wide against a view 10 units tall, so the backdrop still covers the view after the
    // small camera move tried below.
    backdrop = &Add(backdropPicture, {0, 0, 0}, 30, -10);
    for (int i = 0; i < 3; ++i) stamps.push_back(&Add(stampPicture, {i - 1.0f, 0, 0}, 1, -5));
    for (SpriteRenderer* r : stamps) r->isStatic = true;
    backdrop->isStatic = true;
    // Stays non-static and sorts above everything static, which is the arrangement that allows the
    // layer to be used.
    ball = &Add(ballPicture, {0, 2, 0}, 1, 0);
  }
  SpriteRenderer& Add(const std::shared_ptr<Texture>& picture, Vec3 at, float size, int order) {
    GameObject& object = e.scene().CreateObject("sprite");
    object.transform().SetPosition(at);
    auto& r = object.AddComponent<SpriteRenderer>();
    // The second argument is texels per unit: 4 texels over a size of 30 give a sprite 30 units
    // wide.
    r.sprite = Sprite::FromTexture(picture, picture->width() / size);
    r.sortingOrder = order;
    return r;
  }
  void Frame() { e.Iterate(Engine::kHeadlessFrame); }
  // A running total that is not reset between frames, unlike the recorded calls; two draws of the
  // layer read as 2.
  int64_t bakes() const { return device->stats().layerBakes; }
};

TEST(Renderer, TheStaticBackIsDrawnIntoALayerOnceAndTheLayerPutInEachFrame) {
  BackScene s;
  s.Frame();
  EXPECT_EQ(s.bakes(), 1);
  // The backdrop (opaque, not blended) and the stamps went into the layer...
  int intoLayer = 0;
  for (const auto& call : s.device->calls)
    if (call.intoLayer) {
      ++intoLayer;
      // Bind gives the picture's handle on this device, so the check reads: opaque exactly when
      // the call draws the backdrop.
      EXPECT_EQ(call.state.opaque, call.state.texture == s.backdropPicture->Bind(s.device));
    }
  // Two calls for four quads, as the three stamps share one picture and go out together.
  EXPECT_EQ(intoLayer, 2);
  // ... and the frame is the layer and the moving sprite.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(s.device->layerCopies, 1);
    EXPECT_EQ(s.device->QuadsIntoFrame(), 1);
    // The first frame counts the backdrop and three stamps drawn into the layer, the layer's copy
    // and the ball, six in all. Later frames have just the copy and the ball.
    EXPECT_EQ(s.device->stats().quads, frame == 0 ? 1 + 4 + 1 : 1 + 1);
    // Moves the ball before each further frame, so the layer must survive changes to what is drawn
    // over it.
    s.ball->transform().Translate({0.1f, 0, 0});
    s.Frame();
  }
  EXPECT_EQ(s.bakes(), 1);
}

// Each case draws one frame, applies a single change and draws another. A second bake must appear
// exactly when the change touches something the layer shows, be it a static sprite, its picture,
// the camera or the screen size.
TEST(Renderer, TheLayerIsDrawnAnewWhenWhatItShowsChangesAndOnlyThen) {
  struct Case {
    const char* name;
    std::function<void(BackScene&)> change;
    bool drawnAnew;
  };
  const std::vector<Case> cases = {
      {"nothing", [](BackScene&) {}, false},
      {"the moving sprite moves and turns",
       [](BackScene& s) {
         s.ball->transform().Translate({0.5f, -1, 0});
         s.ball->transform().SetLocalRotation(30);
       },
       false},
      {"a stamp moves", [](BackScene& s) { s.stamps[1]->transform().Translate({0, 0.01f, 0}); }, true},
      {"a stamp is tinted", [](BackScene& s) { s.stamps[2]->color = Color{1, 0.9f, 0.9f}; }, true},
      {"a stamp goes", [](BackScene& s) { s.stamps[0]->SetEnabled(false); }, true},
      {"the stamps' picture is painted anew", [](BackScene& s) { s.stampPicture->SetPixels(Image(4, 4, Color::Hex(0x102030, 0.5f))); },
       true},
      {"the camera moves", [](BackScene& s) { s.camera->transform().Translate({0.25f, 0, 0}); }, true},
      {"the screen changes shape", [](BackScene&) { Screen::SetSize(800, 1200); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so the bake count starts from zero.
    BackScene s;
    s.Frame();
    c.change(s);
    s.Frame();
    EXPECT_EQ(s.bakes(), c.drawnAnew ? 2 : 1);
    EXPECT_EQ(s.device->layerCopies, 1);
    EXPECT_EQ(s.device->QuadsIntoFrame(), 1);
    // The screen size is shared beyond this scene, so it is put back for the next case and for
    // later tests.
    Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
  }
}

TEST(Renderer, AMovingSpriteUnderTheStaticOnesHasTheFrameDrawnWholeAndTheLayerKeptForLater) {
  BackScene s;
  s.Frame();
  s.ball->sortingOrder = -7;  // over the backdrop, under the stamps
  s.Frame();
  // With the ball between backdrop and stamps, one layer can no longer stand for everything
  // static, so nothing is copied and all five sprites are drawn directly. Ball and stamps have
  // different pictures, which makes three calls.
  EXPECT_EQ(s.device->layerCopies, 0);
  EXPECT_EQ(s.device->QuadsIntoFrame(), 1 + 1 + 3);
  EXPECT_EQ(s.device->CallsIntoFrame(), 3);
  s.ball->sortingOrder = 0;
  // Nothing static has changed since the first frame, so the kept layer is used again without
  // another bake.
  s.Frame();
  EXPECT_EQ(s.device->layerCopies, 1);
  EXPECT_EQ(s.bakes(), 1) << "the layer still showed the static back";
}

TEST(Renderer, TheLayerIsFreedWhenNoStaticRendererIsLeft) {
  BackScene s;
  // Taken before the first frame. Pictures reach the device when they are first drawn, so the
  // three of them and the layer are all counted after it.
  const int before = s.device->stats().liveTextures;
  s.Frame();
  EXPECT_EQ(s.device->stats().liveTextures, before + 1 + 3) << "the layer and the three pictures";
  // The two ways to stop being a static renderer are both used: the backdrop is disabled with its
  // flag still set, and the stamps stay enabled but lose the flag.
  s.backdrop->SetEnabled(false);
  for (SpriteRenderer* r : s.stamps) r->isStatic = false;
  s.Frame();
  // The layer alone is given back; the pictures stay on the device, even the disabled backdrop's.
  EXPECT_EQ(s.device->stats().liveTextures, before + 3);
  EXPECT_EQ(s.device->layerCopies, 0);
}

// --- On a real GL context ---------------------------------------------------------------

using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
using BindFramebufferFn = void (*)(unsigned, unsigned);

// The pixels of whatever the window shows, bottom row first.
std::vector<uint8_t> WindowPixels(int width, int height) {
  // The GL functions are looked up through SDL, so a context must already be current when this is
  // called.
  auto bind = reinterpret_cast<BindFramebufferFn>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  auto read = reinterpret_cast<ReadPixelsFn>(SDL_GL_GetProcAddress("glReadPixels"));
  // Four bytes a pixel keep each row a multiple of four bytes, which agrees with GL's default row
  // alignment.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // Framebuffer 0 is the window's own; drawing a layer may have left another one bound.
  bind(0x8D40 /* GL_FRAMEBUFFER */, 0);
  read(0, 0, width, height, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, rgba.data());
  return rgba;
}

// The largest difference of any channel, alpha left out (what is shown is opaque).
int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // 256 is more than two bytes can differ by, so a mismatch in size fails whatever difference is
  // allowed.
  if (a.size() != b.size()) return 256;
  int largest = 0;
  // Every fourth byte, from index 3, is alpha. The bytes are promoted to int before subtracting,
  // so the difference can be negative and abs works on it.
  for (size_t i = 0; i < a.size(); ++i)
    if (i % 4 != 3) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// A backdrop drawn smaller than its texels, stamps half see-through, a glow and a faded
// sprite: every kind of drawing the layer must give back as it was.
void BuildLayeredScene(Engine& e, std::vector<RendererComponent*>& statics) {
  GameObject& camObj = e.scene().CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 4;
  Image gradient(37, 53);
  for (int y = 0; y < 53; ++y)
    for (int x = 0; x < 37; ++x) gradient.SetPixel(x, y, Color{x / 36.0f, y / 52.0f, 0.5f});
  Image disc(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float dx = x - 7.5f, dy = y - 7.5f;
      // Alpha falls with the squared distance from the centre at 7.5 and reaches 0 at a radius of
      // 8. The clamp matters in the corners, where 112.5 / 64 would make it negative.
      disc.SetPixel(x, y, Color{0.9f, 0.8f, 0.3f, std::max(0.0f, 1 - (dx * dx + dy * dy) / 64)});
    }
  auto add = [&](std::shared_ptr<Texture> picture, Vec3 at, float size, int order) -> SpriteRenderer& {
    GameObject& obj = e.scene().CreateObject("sprite");
    obj.transform().SetPosition(at);
    auto& r = obj.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::FromTexture(picture, picture->width() / size);
    r.sortingOrder = order;
    return r;
  };
  // The backdrop and stamps are only collected here, not marked static; the caller sets and clears
  // the flag to draw the same scene both ways.
  statics.push_back(&add(Texture::FromImage(gradient), {0.1f, -0.2f, 0}, 9.3f, -10));
  auto stamp = Texture::FromImage(disc);
  // The stamps are 1.3 wide but 0.41 apart in x, so neighbours overlap and their half-transparent
  // edges are blended over each other.
  for (int i = 0; i < 12; ++i) statics.push_back(&add(stamp, {i * 0.41f - 2.3f, std::sin(i * 0.7f) * 2, 0}, 1.3f, -5));
  // The glow and the faded sprite are left out of statics and sort above them, so they are drawn
  // over the layer in each frame.
  add(stamp, {0.7f, 1.1f, 0}, 2.1f, 0).blend = BlendMode::Additive;
  add(stamp, {-0.9f, -1.4f, 0}, 1.7f, 1).color = Color{0.3f, 0.5f, 1, 0.6f};
}

struct GlCase {
  const char* name;
  bool offscreen;
};

// Draws one unchanging scene three times: as the layer is made, with the layer reused, and with no
// static sprites at all. The last picture is the reference for the other two, and the comparison
// holds because nothing in the scene moves between frames.
TEST(Screenshot, AFrameThroughTheLayerHasThePixelsOfTheSameFrameDrawnWhole) {
  // A real (not offscreen) window is made on SDL's offscreen driver when no other is chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (GlCase c : {GlCase{"offscreen", true}, GlCase{"in a window", false}}) {
    SCOPED_TRACE(c.name);
    Engine e;
    DesktopPlatform platform(e);
    DesktopOptions options;
    options.offscreen = c.offscreen;
    options.width = 240;
    options.height = 336;
    options.vsync = false;
    // GTEST_SKIP returns from the test, so a failure in the first pass also leaves out the second.
    if (!platform.Init(options)) GTEST_SKIP() << "no GL context could be made here (no Mesa/EGL or X server)";
    std::vector<RendererComponent*> statics;
    BuildLayeredScene(e, statics);
    const int w = Screen::width(), h = Screen::height();
    auto pixels = [&] {
      int rw = 0, rh = 0;
      std::vector<uint8_t> rgba;
      // A window is read through GL directly, while offscreen the device hands out the pixels of
      // its own target.
      if (!c.offscreen) return WindowPixels(w, h);
      // An EXPECT is needed here: the ASSERT macros return without a value, which a lambda
      // returning a vector cannot do.
      EXPECT_TRUE(platform.renderer()->device().ReadPixels(rw, rh, rgba));
      return rgba;
    };
    // Frames are drawn without the window's swap, so its pixels can still be read. The
    // first one draws the layer with the pictures' first uploads, as a level's first does.
    for (RendererComponent* r : statics) r->isStatic = true;
    e.Iterate(Engine::kHeadlessFrame);
    const std::vector<uint8_t> baked = pixels();
    e.Iterate(Engine::kHeadlessFrame);
    const std::vector<uint8_t> reused = pixels();
    // One bake after two frames shows that the second picture really came from the reused layer;
    // otherwise the comparison would prove less than it seems.
    EXPECT_EQ(platform.renderer()->stats().layerBakes, 1);
    // With no static sprite left the frame is drawn whole, which gives the reference picture.
    for (RendererComponent* r : statics) r->isStatic = false;
    e.Iterate(Engine::kHeadlessFrame);
    const std::vector<uint8_t> whole = pixels();
    // Offscreen, the layer is drawn as the frame is. A window keeps its rows the other
    // way up from a texture, and filtering a picture drawn smaller than its texels may
    // round a channel the other way there.
    const int allowed = c.offscreen ? 0 : 1;
    EXPECT_LE(LargestDifference(whole, baked), allowed);
    EXPECT_LE(LargestDifference(whole, reused), allowed);
    // Shuts this platform down before the next pass sets up its own engine and context.
    platform.Quit();
  }
}

TEST(Screenshot, EveryDrawOfAFrameKeepsItsOwnVertices) {
  Engine e;
  DesktopPlatform platform(e);
  DesktopOptions options;
  options.offscreen = true;
  options.width = 80;
  options.height = 60;
  if (!platform.Init(options)) GTEST_SKIP() << "no GL context could be made here (no Mesa/EGL or X server)";
  GameObject& camObj = e.scene().CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 3;  // 6 units tall, 8 wide: 10 pixels a unit
  cam.backgroundColor = Color::Black();
  // Forty-eight squares of as many colours, each its own texture, so each its own draw.
  std::vector<Color> colours;
  for (int i = 0; i < 48; ++i) {
    // The index is split into digits: red takes i % 4, green i / 4 % 4 and blue i / 16, giving 4 *
    // 4 * 3 = 48 different colours. For 27 that is 3, 2 and 1, or red 1, green 0.67 and blue 0.5.
    colours.push_back(Color{(i % 4) / 3.0f, (i / 4 % 4) / 3.0f, (i / 16) / 2.0f});
    GameObject& obj = e.scene().CreateObject("square");
    // Eight columns and six rows, one square to a unit, with centres from -3.5 to 3.5 and from
    // -2.5 to 2.5, which fills the view exactly.
    obj.transform().SetPosition({(i % 8) - 3.5f, (i / 8) - 2.5f, 0});
    auto& r = obj.AddComponent<SpriteRenderer>();
    // 4 texels at 5 a unit make a square 0.8 units wide, 8 pixels here, so neighbours stay apart
    // and one drawn with another's vertices leaves its own place empty.
    r.sprite = Sprite::FromTexture(Solid(colours.back()), 4 / 0.8f);
    r.sortingOrder = i;
  }
  e.Iterate(Engine::kHeadlessFrame);
  // Confirms that the squares were not merged; in a single call they could not show one draw
  // overwriting another's vertices.
  EXPECT_EQ(platform.renderer()->stats().drawCalls, 48);
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(platform.renderer()->device().ReadPixels(w, h, rgba));
  for (int i = 0; i < 48; ++i) {
    Vec3 at = cam.WorldToScreenPoint(Vec3((i % 8) - 3.5f, (i / 8) - 2.5f, 0));
    // Samples the middle of each square: rows of w pixels, four bytes each. For the first column x
    // is (-3.5 + 4) * 10 = 5. This relies on WorldToScreenPoint and ReadPixels counting rows from
    // the same side.
    const uint8_t* p = &rgba[(static_cast<size_t>(at.y) * w + static_cast<size_t>(at.x)) * 4];
    SCOPED_TRACE(i);
    EXPECT_EQ(p[0], ToByte(colours[i].r));
    EXPECT_EQ(p[1], ToByte(colours[i].g));
    EXPECT_EQ(p[2], ToByte(colours[i].b));
  }
  platform.Quit();
}

}  // namespace
}  // namespace engine
