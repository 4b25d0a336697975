/*
 * Checks the rendering side of the engine from single quads up to a saved screenshot. Small
 * RenderDevice subclasses stand in for the GPU and record what SpriteBatcher hands them, so
 * sorting, batching, corner positions and uploads can be compared as plain data. The picture tests
 * assemble PNG bytes with the chunk, checksum and zlib helpers and pass them to
 * Texture::FromEncoded, reading either pixels or the refusal text. Later tests run an Engine with
 * a headless or desktop platform for whole frames, and skip themselves when a font or GL context
 * is not available. Sorting layers are shared between tests, so the test that changes them puts
 * them back.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/device_info.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/screen.h"
#include "engine/render/utf8.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Keeps every draw call: its state and the centre of each quad, in drawing order.
class RecordingDevice final : public RenderDevice {
 public:
  // One entry per DoDrawQuads, so the boundaries between batches stay visible alongside the order
  // of the quads.
  struct Call {
    DrawState state;
    std::vector<Vec2> centres;
  };
  std::vector<Call> calls;

  // Joins the batches end to end, for tests that care about the drawing order but not about where
  // one call stops and the next starts.
  std::vector<Vec2> AllCentres() const {
    std::vector<Vec2> out;
    for (const Call& c : calls) out.insert(out.end(), c.centres.begin(), c.centres.end());
    return out;
  }

 protected:
  // Handles count up from 1, so two textures created on this device never share one. The size and
  // pixels are ignored because the batching tests look only at state and positions.
  DeviceTexture DoCreateTexture(int, int, const uint8_t*, TextureFilter) override { return ++lastTexture_; }
  void DoUpdateTexture(DeviceTexture, int, int, const uint8_t*) override {}
  void DoDestroyTexture(DeviceTexture) override {}
  // Starting a frame forgets the previous one, so a test has to call BeginFrame before the Flush
  // it wants to inspect, not after it.
  void DoBeginFrame(int, int, Color) override { calls.clear(); }
  void DoDrawQuads(const Vertex* v, int quads, const DrawState& state) override {
    Call call{state, {}};
    // Vertices come four to a quad, with corners 0 and 2 diagonally opposite. Their midpoint is
    // the centre however the quad is turned, so the position can be recovered without knowing the
    // rotation.
    for (int q = 0; q < quads; ++q)
      call.centres.push_back({(v[q * 4].x + v[q * 4 + 2].x) / 2, (v[q * 4].y + v[q * 4 + 2].y) / 2});
    calls.push_back(call);
  }
  void DoEndFrame() override {}

 private:
  DeviceTexture lastTexture_ = 0;
};

// Each call makes a separate texture, so two calls give textures that cannot share a batch even
// when their colours match.
std::shared_ptr<Texture> Solid(Color c, int size = 4) { return Texture::FromImage(Image(size, size, c)); }

// Five differently coloured 32 x 32 pictures named ball0 to ball4 share one texture, which lets
// sprites look different without forcing a new draw call.
TextureAtlas BallAtlas() {
  AtlasBuilder builder;
  const Color colours[] = {Color::Hex(0x2f7fe0), Color::Hex(0x3cb371), Color::Hex(0x9b59d0), Color::Hex(0xe04040),
                           Color::Hex(0xf2c230)};
  for (int i = 0; i < 5; ++i) builder.Add("ball" + std::to_string(i), Image(32, 32, colours[i]));
  std::string error;
  auto atlas = builder.Build(&error);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so do not
  // compile in a function that returns an atlas.
  EXPECT_TRUE(atlas) << error;
  return *atlas;
}

// The other fields keep their defaults, which centre the quad on the position. The ordering test
// depends on that: it reads x back from the recorded centres to tell which quad is which.
QuadParams At(float x, float y = 0) {
  QuadParams q;
  q.position = {x, y};
  return q;
}

// --- Batching -------------------------------------------------------------------------

struct BatchCase {
  const char* name;
  // How many times submit runs, with i from 0 to quads - 1, before the single Flush.
  int quads;
  // Submits quad i; gets two distinct textures.
  std::function<void(SpriteBatcher&, int i, Texture& a, Texture& b)> submit;
  // Draw calls the device must count for that one Flush.
  int expectedCalls;
};

TEST(SpriteBatcher, DrawCallsSplitOnlyWhereTextureOrShaderChangesInDrawingOrder) {
  TextureAtlas atlas = BallAtlas();
  const std::vector<BatchCase> cases = {
      {"300 sprites of one atlas, any keys", 300,
       [&](SpriteBatcher& b, int i, Texture&, Texture&) {
         // The five pictures differ in uv only; the texture behind them is the same.
         Sprite s = atlas.MakeSprite("ball" + std::to_string(i % 5), {1, 1});
         // Orders 0 to 6 and depths 0 to 2 force a real sort of the 300 sprites, yet no neighbours
         // in the sorted list differ in texture or shader, so one call is enough.
         b.DrawSprite(s, Affine2D::TRS({i * 0.1f, 0}, i * 7.0f, {1, 1}), Color::White(),
                      {0, i % 7, static_cast<float>(i % 3)});
       },
       1},
      {"two textures whose keys interleave them", 40,
       [](SpriteBatcher& b, int i, Texture& ta, Texture& tb) {
         // The order key is i itself, so sorting keeps the textures alternating a, b, a, b.
         // Merging any two of these quads would change what covers what, hence 40 calls for 40
         // quads.
         b.DrawQuad(i % 2 ? tb : ta, {0, 0, 1, 1}, At(i), Color::White(), {0, i, 0});
       },
       40},
      {"two textures submitted alternately but on two layers", 40,
       [](SpriteBatcher& b, int i, Texture& ta, Texture& tb) {
         // The layer follows the texture here, so sorting gathers the 20 quads of the first
         // texture and then the 20 of the second. The alternating submission order costs nothing.
         b.DrawQuad(i % 2 ? tb : ta, {0, 0, 1, 1}, At(i), Color::White(), {i % 2, 0, 0});
       },
       2},
      {"one texture, blend alternating in drawing order: glows batch with the rest", 10,
       [](SpriteBatcher& b, int i, Texture& ta, Texture&) {
         // The blend mode changes at each quad in the sorted order, but it is not a reason to end
         // a batch, so the ten quads still go out together.
         b.DrawQuad(ta, {0, 0, 1, 1}, At(i), Color::White(), {0, i, 0},
                    {false, false, i % 2 ? BlendMode::Additive : BlendMode::Alpha, ShaderKind::Sprite});
       },
       1},
      {"one texture, shader alternating in drawing order", 10,
       [](SpriteBatcher& b, int i, Texture& ta, Texture&) {
         // Unlike the blend mode, the shader belongs to the state of the whole call, so each
         // change between Sprite and Grayscale starts a new one.
         b.DrawQuad(ta, {0, 0, 1, 1}, At(i), Color::White(), {0, i, 0},
                    {false, false, BlendMode::Alpha, i % 2 ? ShaderKind::Grayscale : ShaderKind::Sprite});
       },
       10},
      {"more quads than 16-bit indices reach", RenderDevice::kMaxQuadsPerDraw + 1,
       [](SpriteBatcher& b, int i, Texture& ta, Texture&) {
         // The quads tie on their keys and share texture and shader, so only the size limit can
         // split them: one quad past kMaxQuadsPerDraw needs a second call.
         b.DrawQuad(ta, {0, 0, 1, 1}, At(static_cast<float>(i)), Color::White(), {});
       },
       2},
  };
  auto a = Solid(Color::White()), b = Solid(Color::Black());
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh device and batcher for each case, so the counts are those of this case alone.
    auto device = std::make_shared<RecordingDevice>();
    SpriteBatcher batcher(device);
    device->BeginFrame(100, 100, Color::Black());
    for (int i = 0; i < c.quads; ++i) c.submit(batcher, i, *a, *b);
    batcher.Flush();
    device->EndFrame();
    EXPECT_EQ(device->stats().drawCalls, c.expectedCalls);
    EXPECT_EQ(device->stats().quads, c.quads);
    // Flush must empty the queue, or the next frame would draw these quads again.
    EXPECT_EQ(batcher.pendingQuads(), 0);
    // The totals alone would not show an overfull call, so each one is held to the limit that
    // 16-bit indices set.
    for (const auto& call : device->calls) EXPECT_LE(static_cast<int>(call.centres.size()), RenderDevice::kMaxQuadsPerDraw);
  }
}

// The keys are compared in turn: layer, then order, then depth with larger z first, then
// submission. Each quad below differs from another in the one key being tried.
TEST(SpriteBatcher, DrawsByLayerThenOrderThenNearerZLastKeepingSubmissionOrderOnTies) {
  auto device = std::make_shared<RecordingDevice>();
  SpriteBatcher batcher(device);
  auto t = Solid(Color::White());
  // The x position names each quad.
  batcher.DrawQuad(*t, {0, 0, 1, 1}, At(1), Color::White(), {1, -5, 0});   // front layer
  batcher.DrawQuad(*t, {0, 0, 1, 1}, At(2), Color::White(), {0, 5, 0});
  batcher.DrawQuad(*t, {0, 0, 1, 1}, At(3), Color::White(), {0, 5, -1});   // nearer the viewer
  batcher.DrawQuad(*t, {0, 0, 1, 1}, At(4), Color::White(), {0, 5, 0});    // ties with 2, came later
  batcher.DrawQuad(*t, {0, 0, 1, 1}, At(5), Color::White(), {0, -2, 9});
  batcher.DrawQuad(*t, {0, 0, 1, 1}, At(6), Color::White(), {0, 5, 2});    // farther away
  // Opening the frame after the submissions works because DrawQuad has only queued them. Nothing
  // reaches the device until Flush, and BeginFrame clears just what the device recorded.
  device->BeginFrame(10, 10, Color::Black());
  batcher.Flush();
  std::vector<float> xs;
  for (Vec2 c : device->AllCentres()) xs.push_back(c.x);
  // Layer 0 comes first: quad 5 has the lowest order, -2. The four quads of order 5 follow by
  // falling z: 6 at 2, then 2 and 4 tied at 0, then 3 at -1. Quad 1 comes last although its order
  // is -5, because its layer outranks that.
  EXPECT_EQ(xs, (std::vector<float>{5, 6, 2, 4, 3, 1}));
}

TEST(SpriteBatcher, QuadCornersFollowPivotRotationScaleAndFlip) {
  auto t = Solid(Color::White());
  QuadParams q;
  q.position = {10, 20};
  q.size = {2, 4};
  q.pivot = {0, 0};  // bottom-left corner at the position
  // Degrees, counter-clockwise, applied after the scale. The uneven scale below would give other
  // corners if the two steps were swapped.
  q.rotation = 90;
  q.scale = {3, 1};
  struct CornerDevice final : RenderDevice {
    std::vector<Vertex> v;
    DeviceTexture DoCreateTexture(int, int, const uint8_t*, TextureFilter) override { return 1; }
    void DoUpdateTexture(DeviceTexture, int, int, const uint8_t*) override {}
    void DoDestroyTexture(DeviceTexture) override {}
    void DoBeginFrame(int, int, Color) override {}
    // Keeps only the latest call, replacing earlier vertices. One quad makes four of them.
    void DoDrawQuads(const Vertex* p, int n, const DrawState&) override { v.assign(p, p + 4 * n); }
    void DoEndFrame() override {}
  };
  auto corners = std::make_shared<CornerDevice>();
  SpriteBatcher reading(corners);
  // The uv rect spans u from 0.25 to 0.5 and v from 0.5 to 1. Only the x flip is set, so the u
  // values swap sides while v stays as it was.
  reading.DrawQuad(*t, {0.25f, 0.5f, 0.25f, 0.5f}, q, Color{1, 0, 0, 0.5f}, {}, {true, false});
  reading.Flush();
  ASSERT_EQ(corners->v.size(), 4u);
  // Scaled to 6 x 4, turned a quarter counter-clockwise about the bottom-left corner:
  // the local top-left (0, 4) lands at (10 - 4, 20), the top-right (6, 4) at (6, 26).
  const Vertex& topLeft = corners->v[0];
  const Vertex& topRight = corners->v[1];
  EXPECT_NEAR(topLeft.x, 6, 1e-4);
  EXPECT_NEAR(topLeft.y, 20, 1e-4);
  EXPECT_NEAR(topRight.x, 6, 1e-4);
  EXPECT_NEAR(topRight.y, 26, 1e-4);
  // Flipped in x: the left edge samples the right side of the uv rect; top is v = 0.5.
  EXPECT_FLOAT_EQ(topLeft.u, 0.5f);
  EXPECT_FLOAT_EQ(topRight.u, 0.25f);
  EXPECT_FLOAT_EQ(topLeft.v, 0.5f);
  // Colour is premultiplied: half-transparent red is (128, 0, 0, 128).
  EXPECT_EQ(topLeft.rgba[0], 128);
  // Half of 255 is 127.5, which rounds up to 128. Full red times that alpha gives the same 128,
  // and green has nothing to multiply.
  EXPECT_EQ(topLeft.rgba[1], 0);
  EXPECT_EQ(topLeft.rgba[3], 128);
}

// --- Frame renderer ---------------------------------------------------------------------

TEST(Renderer, DrawsLiveEnabledRenderersOfTheSceneThroughTheMainCamera) {
  Engine e;
  HeadlessPlatform platform(e);
  struct LayersForThisTest {
    // Sorting layers are global, so they are set for this test and put back in the destructor,
    // which also runs when a failed ASSERT leaves the test early.
    LayersForThisTest() { SortingLayers::Set({"Background", "Default", "Balls"}); }
    ~LayersForThisTest() { SortingLayers::Set({"Default"}); }
  } layers;
  TextureAtlas atlas = BallAtlas();
  GameObject& cam = e.scene().CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  for (int i = 0; i < 300; ++i) {
    GameObject& ball = e.scene().CreateObject("ball");
    ball.transform().SetPosition({i * 0.01f, 0, static_cast<float>(i % 4)});
    auto& sr = ball.AddComponent<SpriteRenderer>();
    sr.sprite = atlas.MakeSprite("ball" + std::to_string(i % 5), {0.5f, 0.5f});
    sr.sortingLayerName = i % 2 ? "Balls" : "Background";
    // Orders 0 to 8 and depths 0 to 3 on two layers shuffle the balls thoroughly, but they share
    // one atlas texture, so a single call must still do.
    sr.sortingOrder = i % 9;
    // Two ways of not being drawn: ball 0 has its renderer switched off, ball 1 its whole object.
    // That leaves 298 of the 300 quads.
    if (i == 0) sr.SetEnabled(false);
    if (i == 1) ball.SetActive(false);
  }
  e.Iterate(Engine::kHeadlessFrame);
  ASSERT_TRUE(platform.renderer());
  EXPECT_EQ(platform.renderer()->stats().drawCalls, 1);
  EXPECT_EQ(platform.renderer()->stats().quads, 298);

  // Without the font there is no glyph page to draw, so the second count is checked only where the
  // font was found.
  if (Fonts::Regular()) {
    GameObject& label = e.scene().CreateObject("label");
    auto& text = label.AddComponent<TextRenderer>();
    text.text = "Score";
    text.sortingLayerName = "Balls";
    text.sortingOrder = 100;  // above every ball, so the glyph page is one more call
    e.Iterate(Engine::kHeadlessFrame);
    // The text has its own texture and sorts after the sprites, so it adds exactly one call to the
    // one the balls need.
    EXPECT_EQ(platform.renderer()->stats().drawCalls, 2);
  }
  // The counting backend has no image to save.
  EXPECT_FALSE(SaveScreenshot(std::string(ZINDRA_TEST_BINARY_DIR) + "/render_test_null.png"));
}

// --- Camera -----------------------------------------------------------------------------

TEST(Camera, ScreenAndWorldPointsMapBothWaysForAnyWindowShape) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("cam");
  // Off the origin in x and y, so a conversion that forgets the camera's position fails at each
  // point.
  obj.transform().SetPosition({1, 2, -10});
  Camera& cam = obj.AddComponent<Camera>();
  cam.orthographicSize = 5;
  struct Case {
    const char* shape;
    int w, h;
  };
  for (const Case& c : {Case{"portrait", 720, 1280}, Case{"landscape", 1280, 720}, Case{"square", 800, 800},
                        Case{"tiny", 3, 7}}) {
    SCOPED_TRACE(c.shape);
    // orthographicSize is half the visible height, and the width follows the window's shape. At
    // 720 x 1280 the half width is 5 * 720 / 1280 = 2.8125 units.
    float halfWidth = 5.0f * c.w / c.h;
    struct Point {
      Vec2 screen, world;
    };
    // Screen y grows downwards and world y upwards. With the camera at y = 2 and a half height of
    // 5, screen row 0 is world y 7 and the bottom row is -3.
    const Point points[] = {
        {{c.w / 2.0f, c.h / 2.0f}, {1, 2}},
        {{0, 0}, {1 - halfWidth, 7}},                                        // top-left
        {{static_cast<float>(c.w), static_cast<float>(c.h)}, {1 + halfWidth, -3}},  // bottom-right
        {{0, static_cast<float>(c.h)}, {1 - halfWidth, -3}},                 // bottom-left
    };
    for (const Point& p : points) {
      // The third component is the distance in front of the camera, not a world z.
      Vec3 world = cam.ScreenToWorldPoint(Vec3(p.screen.x, p.screen.y, 10), c.w, c.h);
      EXPECT_NEAR(world.x, p.world.x, 1e-4);
      EXPECT_NEAR(world.y, p.world.y, 1e-4);
      EXPECT_NEAR(world.z, 0, 1e-6);  // 10 in front of a camera at z = -10
      // Going back must return the starting pixel. The tolerance is wider because these values are
      // pixels, up to 1280, rather than a few units.
      Vec3 back = cam.WorldToScreenPoint(world, c.w, c.h);
      EXPECT_NEAR(back.x, p.screen.x, 1e-3);
      EXPECT_NEAR(back.y, p.screen.y, 1e-3);
    }
    // The rect must agree with the corner points above: twice the half width across and 2 * 5 = 10
    // units high.
    ViewRect view = cam.ViewRectFor(c.w, c.h);
    EXPECT_NEAR(view.right - view.left, 2 * halfWidth, 1e-4);
    EXPECT_NEAR(view.top - view.bottom, 10, 1e-4);
  }
}

// One thing changes at each step and main() is asked again, so an answer remembered from an
// earlier step would fail.
TEST(Camera, MainIsTheEnabledCameraTaggedMainCameraElseTheFirst) {
  Engine e;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = e.scene().CreateObject("a").AddComponent<Camera>();
  // A lone camera serves as the main one even without the tag.
  EXPECT_EQ(Camera::main(), &first);
  GameObject& tagged = e.scene().CreateObject("b");
  tagged.SetTag("MainCamera");
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  // Deactivating the object takes its camera out of the choice, tag or no tag, and the untagged
  // one takes over again.
  tagged.SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  // With neither camera usable the result is null, the same as in an empty scene, so callers have
  // to check for it.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// --- Textures, atlas, text --------------------------------------------------------------

TEST(AtlasBuilder, PacksPicturesIntoDisjointRectsWithTheirPixels) {
  AtlasBuilder builder(2);
  // A fixed seed for a small generator of our own, so a failing layout can be reproduced.
  uint32_t seed = 12345;
  auto next = [&](int lo, int hi) {
    seed = seed * 1664525u + 1013904223u;
    // Both ends are included, hence the + 1. The low 8 bits are dropped because in a generator of
    // this kind they repeat after short cycles.
    return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
  };
  std::vector<Color> colours;
  for (int i = 0; i < 60; ++i) {
    Color c{next(0, 255) / 255.0f, next(0, 255) / 255.0f, next(0, 255) / 255.0f, 1};
    colours.push_back(c);
    builder.Add("p" + std::to_string(i), Image(next(1, 90), next(1, 90), c));
  }
  std::string error;
  auto atlas = builder.Build(&error);
  ASSERT_TRUE(atlas) << error;
  const int W = atlas->texture()->width(), H = atlas->texture()->height();
  std::vector<Rect> rects;
  for (int i = 0; i < 60; ++i) {
    auto r = atlas->PixelRect("p" + std::to_string(i));
    ASSERT_TRUE(r);
    // The builder's 2 pixels of padding also apply at the texture's edges, so a picture starts no
    // nearer than 2 and ends at least 2 short of the far side.
    EXPECT_GE(r->x, 2);
    EXPECT_GE(r->y, 2);
    EXPECT_LE(r->x + r->width + 2, W);
    EXPECT_LE(r->y + r->height + 2, H);
    // Every corner texel holds the picture's colour.
    for (auto [x, y] : {std::pair{r->x, r->y}, std::pair{r->x + r->width - 1, r->y + r->height - 1}}) {
      // Looking at the first and the last texel catches a picture that was shifted or cut off.
      // Alpha is 1 here, so the premultiplied colour equals the one that was given.
      Color got = atlas->texture()->premultipliedPixels().GetPixel(static_cast<int>(x), static_cast<int>(y));
      EXPECT_NEAR(got.r, colours[i].r, 1.0 / 255);
      EXPECT_NEAR(got.b, colours[i].b, 1.0 / 255);
    }
    rects.push_back(*r);
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      // Each picture keeps 2 pixels of its own on each side, so neighbours are at least 4 apart on
      // one axis. With a.x = 2 and a width of 10, a picture to its right may start at x = 16 or
      // later.
      const Rect &a = rects[i], &b = rects[j];
      // Padding included, so filtering never reaches a neighbour.
      bool apart = a.x + a.width + 2 <= b.x - 2 + 1e-3 || b.x + b.width + 2 <= a.x - 2 + 1e-3 ||
                   a.y + a.height + 2 <= b.y - 2 + 1e-3 || b.y + b.height + 2 <= a.y - 2 + 1e-3;
      EXPECT_TRUE(apart) << i << " and " << j << " overlap";
    }
  auto uv = atlas->Uv("p0");
  // Uvs are pixel positions divided by the size of the whole texture.
  EXPECT_NEAR(uv->x, rects[0].x / W, 1e-6);
  EXPECT_NEAR(uv->height, rects[0].height / H, 1e-6);

  AtlasBuilder tooBig;
  // One side of 300 cannot fit a limit of 256, so Build has to give up, and the message must name
  // the limit it hit.
  tooBig.Add("huge", Image(300, 10));
  EXPECT_FALSE(tooBig.Build(&error, 256));
  EXPECT_NE(error.find("256"), std::string::npos);
}

// Pictures painted later: the layout alone places them as their pixels would be placed,
// and an atlas on a stand-in texture already gives the sprites of the full size.
TEST(AtlasBuilder, ReservedPicturesAreLaidOutBeforeTheirPixelsExist) {
  AtlasBuilder painted(2), reserved(2);
  for (int i = 0; i < 20; ++i) {
    // Simple arithmetic gives mixed sizes, 5 to 64 wide and 3 to 72 high, that are the same for
    // both builders. For i = 2 it is 19 x 39.
    const int w = 5 + (i * 37) % 60, h = 3 + (i * 53) % 70;
    painted.Add("p" + std::to_string(i), Image(w, h, Color::White()));
    reserved.Reserve("p" + std::to_string(i), w, h);
  }
  std::string error;
  auto full = painted.Build(&error);
  // Reserve passes only a name and a size. Names, sizes and order match the painted builder's, so
  // any difference in the result comes from the layout itself.
  auto layout = reserved.Layout(&error);
  ASSERT_TRUE(full && layout) << error;
  EXPECT_EQ(layout->width, full->texture()->width());
  EXPECT_EQ(layout->height, full->texture()->height());
  EXPECT_EQ(layout->pixelRects, full->pixelRects());

  TextureAtlas later(Texture::FromImage(Image(1, 1)), layout->width, layout->height, layout->pixelRects);
  for (const auto& [name, rect] : layout->pixelRects) {
    SCOPED_TRACE(name);
    // Compared exactly, not nearly: both atlases divide the same rects by the same size.
    EXPECT_EQ(later.Uv(name)->x, full->Uv(name)->x);
    EXPECT_EQ(later.Uv(name)->height, full->Uv(name)->height);
  }
}

// Keeps the pixels each texture was last uploaded with.
class PixelDevice final : public RenderDevice {
 public:
  std::map<DeviceTexture, std::vector<uint8_t>> uploaded;
  // Creations and updates are counted together, so a texture that is uploaded and then corrected
  // shows up as 2.
  int uploads = 0;

 protected:
  DeviceTexture DoCreateTexture(int w, int h, const uint8_t* pixels, TextureFilter) override {
    // Four bytes a pixel. Widening w first makes the whole product size_t instead of int.
    uploaded[++lastTexture_].assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    ++uploads;
    return lastTexture_;
  }
  void DoUpdateTexture(DeviceTexture texture, int w, int h, const uint8_t* pixels) override {
    uploaded[texture].assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    ++uploads;
  }
  void DoDestroyTexture(DeviceTexture) override {}
  void DoBeginFrame(int, int, Color) override {}
  void DoDrawQuads(const Vertex*, int, const DrawState&) override {}
  void DoEndFrame() override {}

 private:
  DeviceTexture lastTexture_ = 0;
};

// Pictures painted in code arrive piece by piece: the owner hears of each quad before the
// batch that draws it binds the texture, so what it fills in then is in that very upload.
TEST(Texture, AWatcherFillsInWhatAQuadShowsBeforeItsBatchUploadsTheTexture) {
  struct Filler final : TextureWatcher {
    std::vector<Rect> heard;
    // Called with the uv rect a quad is about to show, while there is still time to change the
    // pixels.
    void WillDraw(Texture& texture, const Rect& uv) override {
      heard.push_back(uv);
      // Paints texel (1, 0), the right half of the top row. That is exactly what the uv rect used
      // below covers in a 2 x 2 texture.
      texture.UpdateRegion(Image(1, 1, Color::Hex(0xFF0000)), 1, 0);
      // Letting go from its own call: nothing more is heard.
      texture.Watch(nullptr);
    }
  } filler;
  auto texture = Texture::FromImage(Image(1, 1));
  // Clear also changes the size: the 1 x 1 texture becomes 2 x 2, with 2 * 2 * 4 = 16 zero bytes
  // of transparent pixels.
  texture->Clear(2, 2);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->premultipliedPixels().bytes(), std::vector<uint8_t>(16, 0));
  texture->Watch(&filler);

  auto device = std::make_shared<PixelDevice>();
  SpriteBatcher batcher(device);
  device->BeginFrame(10, 10, Color::Black());
  const Rect right{0.5f, 0, 0.5f, 0.5f};
  batcher.DrawQuad(*texture, right, At(0), Color::White(), {});
  // The watcher let go during its first call, so this second quad must not be reported, although
  // it shows the same part.
  batcher.DrawQuad(*texture, right, At(1), Color::White(), {});
  batcher.Flush();
  device->EndFrame();

  ASSERT_EQ(filler.heard.size(), 1u);
  EXPECT_EQ(filler.heard[0].x, right.x);
  EXPECT_EQ(filler.heard[0].width, right.width);
  ASSERT_EQ(device->uploads, 1) << "filled in before the first upload, not after it";
  const std::vector<uint8_t>& pixels = device->uploaded.begin()->second;
  // Bytes 4 to 7 are the second texel of the top row: opaque red, as the watcher painted it.
  EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + 4, pixels.begin() + 8), (std::vector<uint8_t>{255, 0, 0, 255}));
}

// Premultiplying takes shortcuts for opaque pixels: every alpha and colour byte still gives
// the rounded product.
TEST(Image, PremultipliedPixelsAreTheRoundedProductsForEveryAlpha) {
  // One column for each alpha and one row for each colour, so every pair of them is a pixel of its
  // own.
  Image image(256, 4);
  const uint8_t colours[4] = {0, 1, 200, 255};
  for (int y = 0; y < 4; ++y)
    for (int a = 0; a < 256; ++a) {
      uint8_t* p = image.Row(y) + a * 4;
      p[0] = colours[y];
      // The complement adds values such as 254 and 55, and the next channel uses the alpha itself,
      // so the channels hold different products and a mixed-up channel would be noticed.
      p[1] = static_cast<uint8_t>(255 - colours[y]);
      p[2] = static_cast<uint8_t>(a);
      p[3] = static_cast<uint8_t>(a);
    }
  const Image premultiplied = image.Premultiplied();
  for (int y = 0; y < 4; ++y)
    for (int a = 0; a < 256; ++a)
      for (int k = 0; k < 4; ++k) {
        const int straight = image.Row(y)[a * 4 + k];
        // Adding 127 before the division rounds to the nearest whole number. Colour 200 at alpha 2
        // is 400 / 255 = 1.57, and (400 + 127) / 255 gives 2. Alpha itself is never multiplied.
        const int expected = k == 3 ? a : (straight * a + 127) / 255;
        ASSERT_EQ(premultiplied.Row(y)[a * 4 + k], expected) << "alpha " << a << ", channel " << k;
      }
}

TEST(Texture, RefusesBytesThatAreNotAnImage) {
  std::string error;
  // Begins like the PNG signature and then departs from it, so matching the first four bytes is
  // not enough to be accepted.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4, 5};
  EXPECT_EQ(Texture::FromEncoded(junk, sizeof junk, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Texture::FromFile("/nonexistent/ball.png", &error), nullptr);
  // A missing file must be named in the message, since the caller gets only null besides it.
  EXPECT_NE(error.find("/nonexistent/ball.png"), std::string::npos);
}

// --- Pictures from outside ------------------------------------------------------------
// Hostile PNGs are built here byte by byte, so each shows one way a picture can lie.

using Bytes = std::vector<uint8_t>;

// Most significant byte first, which both PNG fields and the zlib checksum require.
void Put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The CRC that ends each PNG chunk. Passing an earlier result as crc continues the sum over
// further data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // Eight single-bit steps of the reflected polynomial, done once per byte value. The table is
      // built on the first call and then reused.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // The register is kept inverted while it runs. Undoing that on entry and redoing it on return is
  // what lets a result be passed back in as the next start.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// A chunk whose length field may claim more than `data` holds.
void PutChunk(Bytes& png, const char* type, const Bytes& data, std::optional<uint32_t> claimedLength = {}) {
  // Only the length field can be made to differ. The data and its CRC stay true to the bytes
  // really present, so the length is the one thing wrong with the chunk.
  Put32(png, claimedLength.value_or(static_cast<uint32_t>(data.size())));
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length, which is why the start is taken after
  // the length was written.
  Put32(png, Crc32(png.data() + start, png.size() - start));
}

struct Header {
  uint32_t width, height;
  uint8_t depth = 8, colour = 6, interlace = 0;  // colour 6: RGBA, 0: grey
};

Bytes Png(const Header& h, const Bytes& zlib, std::optional<uint32_t> claimedIdatLength = {}) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  Put32(ihdr, h.width);
  Put32(ihdr, h.height);
  // After the two sizes come depth, colour type, compression method, filter method and
  // interlacing. The middle zeros are the only methods PNG defines.
  ihdr.insert(ihdr.end(), {h.depth, h.colour, 0, 0, h.interlace});
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", zlib, claimedIdatLength);
  PutChunk(png, "IEND", {});
  return png;
}

uint32_t Adler32(const Bytes& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    // Both sums are kept below 65521, the largest prime under 65536, so each fits one half of the
    // result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// `raw` as a zlib stream of stored (uncompressed) blocks.
Bytes ZlibStored(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  size_t at = 0;
  // Runs at least once, so empty input still gives one final block of length 0, which a valid
  // stream needs.
  do {
    // A stored block has a 16-bit length, so longer data is cut up: 70000 bytes become blocks of
    // 65535 and 4465.
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    // Bit 0 marks the last block and the two bits after it are 0 for "stored". The rest of the
    // byte is padding, since a stored block's length starts on a whole byte.
    out.push_back(at + n == raw.size() ? 1 : 0);
    // The length goes low byte first, unlike the big-endian checksum at the end, and is followed
    // by its complement, which decoders compare with it.
    out.insert(out.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(~n),
                           static_cast<uint8_t>(~n >> 8)});
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  Put32(out, Adler32(raw));
  return out;
}

// A zlib stream of 1 + 258 * copies zero bytes in 13 bits a copy: one literal zero, then
// "repeat the last 258 bytes" over and over, with the fixed Huffman codes.
Bytes ZlibOfZeros(size_t copies) {
  Bytes out = {0x78, 0x01};
  uint32_t bits = 0;
  int count = 0;
  auto put = [&](uint32_t value, int n) {  // least significant bit first
    // At most 7 bits are left over from the previous call and n is at most 8, so the 32-bit buffer
    // never overflows.
    bits |= value << count;
    count += n;
    while (count >= 8) {
      out.push_back(static_cast<uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  };
  auto code = [&](uint32_t value, int n) {  // Huffman codes go most significant bit first
    uint32_t reversed = 0;
    // Turns the code around so that put, which sends the lowest bit first, sends its highest bit
    // first. 0xC5 is 11000101 and leaves as 10100011.
    for (int i = 0; i < n; ++i) reversed |= ((value >> i) & 1) << (n - 1 - i);
    put(reversed, n);
  };
  put(1, 1);         // the last block
  put(1, 2);         // fixed codes
  code(0x30, 8);     // literal 0
  for (size_t i = 0; i < copies; ++i) {
    // Length 258 is symbol 285. The fixed codes give symbols 280 to 287 the 8-bit codes from 0xC0
    // on, so it is 0xC0 + 5, with no extra bits to follow.
    code(0xC5, 8);   // length 258
    code(0, 5);      // distance 1
  }
  code(0, 7);        // end of block
  // The last bits rarely fill a byte, so what remains goes out padded with zeros and the checksum
  // starts on a whole byte.
  if (count > 0) out.push_back(static_cast<uint8_t>(bits));
  const uint64_t length = 1 + 258 * static_cast<uint64_t>(copies);
  // The Adler-32 of zeros needs no pass over them: the low sum stays 1, and the high sum grows by
  // 1 for each byte, so it is the length modulo 65521.
  Put32(out, static_cast<uint32_t>((length % 65521) << 16 | 1));
  return out;
}

// Expects the decoder to say no and hands back its reason, so that callers can check why and not
// merely that it refused.
std::string RefusalOf(const Bytes& bytes) {
  std::string error;
  EXPECT_EQ(Texture::FromEncoded(bytes.data(), bytes.size(), &error), nullptr);
  return error;
}

TEST(Texture, PicturesThatClaimTooMuchAreRefusedFromTheirHeader) {
  // Far too little data for the sizes claimed below. The refusal has to come from the header, so
  // the data never matters.
  const Bytes tinyIdat = ZlibStored(Bytes(64, 0));
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  const Bytes bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
  const struct {
    const char* what;
    Bytes bytes;
    // A part of the message, not the whole of it. The pixel cap is tried closely: 2049 x 2048 is
    // 2048 pixels more than the 4194304 of the 4096 x 1024 picture that a later test expects to
    // decode.
    const char* reason;
  } cases[] = {
      // Decoding it would ask for 512 MiB of inflated rows before finding the data short.
      {"8192x8192 at 16 bits RGBA", Png({8192, 8192, 16, 6}, tinyIdat),
       "a picture of 8192x8192, larger than 4096 on a side or 4 megapixels in all"},
      {"100000x1", Png({100000, 1}, tinyIdat), "a picture of 100000x1, larger than 4096 on a side"},
      {"sides within the cap, too many pixels", Png({4096, 4096}, tinyIdat), "4096x4096, larger than"},
      {"just over the pixels", Png({2049, 2048}, tinyIdat), "2049x2048, larger than"},
      {"no width", Png({0, 16}, tinyIdat), "not a readable image"},
      {"width beyond 31 bits", Png({0x80000000u, 1}, tinyIdat), "not a readable image"},
      {"bad bit depth", Png({4, 4, 7, 6}, tinyIdat), "not a readable image"},
      {"a GIF", gif, "not a PNG picture"},
      {"a BMP", bmp, "not a PNG picture"},
      {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, "not a PNG picture"},
      {"only the PNG signature", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "not a readable image"},
      // Not read at all: this stb_image's JPEG decoder overruns its tables on forged files.
      {"a JPEG", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}, "not a PNG picture"},
  };
  for (const auto& c : cases) {
    const std::string error = RefusalOf(c.bytes);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // Null with a size of 0 is a case of its own, answered before any format is looked at.
  EXPECT_EQ(Texture::FromEncoded(nullptr, 0, &error), nullptr);
  EXPECT_EQ(error, "no image data");
}

TEST(Texture, DataThatExpandsWithoutEndRunsOutOfItsAllowanceNotOfMemory) {
  // A picture of a few dozen bytes whose one data chunk claims 2 GiB: the decoder makes
  // room for the claim before reading it.
  const Bytes claimsTwoGiB = Png({16, 16}, Bytes(5, 0), 0x7FFFFF00u);
  // Signature 8, header chunk 25, data chunk 17 and end chunk 12 make 62 bytes, so the memory
  // asked for can come only from the claimed length.
  ASSERT_LT(claimsTwoGiB.size(), 100u);
  // A 1x1 grey picture whose data inflates to 100 MB from 630 kB: the inflated buffer keeps
  // doubling to hold it.
  const Bytes bomb = Png({1, 1, 8, 0}, ZlibOfZeros(100'000'000 / 258));
  for (const Bytes* png : {&claimsTwoGiB, &bomb}) {
    const std::string error = RefusalOf(*png);
    // The reason matters here. A complaint about a corrupt stream would also be a refusal, but it
    // would mean the memory allowance was never what stopped the decoder.
    EXPECT_NE(error.find("outofmem"), std::string::npos) << error;
  }
}

TEST(Texture, TheLargestPictureAllowedStillDecodesEvenAt16BitsInterlaced) {
  // 4096x1024 at 16 bits RGBA, Adam7 interlaced and stored without compression: the most
  // memory a picture within the caps can ask of the decoder.
  const uint32_t w = 4096, h = 1024;
  // For each Adam7 pass: the first x and y, then the step in x and y. Between them the seven
  // passes visit each pixel once.
  constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  Bytes raw;
  // Eight bytes a pixel, plus one filter byte for each row of each pass. The passes have 1920 rows
  // together for a height of 1024, so 2 * h is enough.
  raw.reserve(static_cast<size_t>(w) * h * 8 + 2 * h);
  for (const auto& [x0, y0, dx, dy] : kPasses) {
    for (uint32_t y = static_cast<uint32_t>(y0); y < h; y += static_cast<uint32_t>(dy)) {
      raw.push_back(0);  // no filter
      for (uint32_t x = static_cast<uint32_t>(x0); x < w; x += static_cast<uint32_t>(dx)) {
        // Each sample is 16 bits with the high byte first, and the value sits in that byte because
        // it is the one that survives the reduction to 8 bits. Red and blue together spell out x
        // and green holds the low byte of y, so a misplaced pixel gives itself away.
        raw.insert(raw.end(), {static_cast<uint8_t>(x), 0, static_cast<uint8_t>(y), 0, static_cast<uint8_t>(x >> 8), 0,
                               0xFF, 0xFF});
      }
    }
  }
  Bytes png = Png({w, h, 16, 6, 1}, ZlibStored(raw));
  raw = {};
  std::string error;
  auto texture = Texture::FromEncoded(png.data(), png.size(), &error);
  ASSERT_NE(texture, nullptr) << error;
  ASSERT_EQ(texture->width(), 4096);
  ASSERT_EQ(texture->height(), 1024);
  for (const auto& [x, y] : {std::pair{0, 0}, {4095, 1023}, {1234, 567}, {7, 3}}) {
    const uint8_t* p = texture->premultipliedPixels().Row(y) + x * 4;
    // At (1234, 567), 1234 is 4 * 256 + 210 and 567 is 2 * 256 + 55, so the pixel reads 210, 55,
    // 4. Being opaque, it is unchanged by premultiplying.
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{x & 0xFF, y & 0xFF, x >> 8, 255}))
        << x << "," << y;
  }
}

TEST(Texture, ASmallPngDecodesToItsPixels) {
  // Red and green on the top row, blue and fully transparent white below.
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
  Bytes png;
  ASSERT_TRUE(stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // The writer may deliver the file in several pieces, so each is appended to the vector.
        auto* out = static_cast<Bytes*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &png, 2, 2, 4, rgba, 8));
  std::string error;
  auto texture = Texture::FromEncoded(png.data(), png.size(), &error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  // Premultiplied: the clear white pixel holds no colour.
  EXPECT_EQ(texture->premultipliedPixels().bytes(), (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}));
}

// An empty data chunk before the real one is allowed; the decoder copies nothing from it
// into a buffer it has not made yet, which must not stop a sanitized build.
TEST(Texture, AnEmptyFirstDataChunkStillDecodes) {
  // Assembled by hand because Png writes a single data chunk, and this picture needs two.
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  Put32(ihdr, 2);
  Put32(ihdr, 2);
  ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // 8-bit grey
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", {});
  PutChunk(png, "IDAT", ZlibStored({0, 10, 20, 0, 30, 40}));  // each row: filter 0, two pixels
  PutChunk(png, "IEND", {});
  std::string error;
  auto texture = Texture::FromEncoded(png.data(), png.size(), &error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->width(), 2);
  // Grey is expanded to four bytes a pixel, so byte 4 is the red of the second pixel in the first
  // row.
  EXPECT_EQ(texture->premultipliedPixels().bytes()[4], 20);
}

TEST(Texture, FilesThatAreNotRegularAreRefusedAtOnce) {
  zindra::testing::TempFolder folder;
  // The name ends like a picture's, so it is the kind of file that gets it refused and not its
  // extension.
  const std::string fifo = (folder / "picture.png").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened the ordinary way, a FIFO with no writer would hang these reads.
  std::string error;
  EXPECT_EQ(Texture::FromFile(fifo, &error), nullptr);
  EXPECT_EQ(error, "cannot open " + fifo + ": a FIFO, not a regular file");
  // Fonts go through the same check as pictures, with their own wording in the message.
  EXPECT_EQ(Font::FromFile(fifo, &error), nullptr);
  EXPECT_EQ(error, "cannot open font " + fifo + ": a FIFO, not a regular file");
  EXPECT_EQ(Texture::FromFile(folder.path().string(), &error), nullptr);
  EXPECT_EQ(error, "cannot open " + folder.path().string() + ": a folder, not a regular file");
}

TEST(Font, MeasureGrowsWithLengthAndLinesAndLayoutFollowsAlignment) {
  auto font = Fonts::Regular();
  if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed (Debian package fonts-dejavu-core)";
  float previous = 0;
  for (const char* text : {"W", "Wi", "Win", "Wins", "Wins!"}) {
    float w = font->Measure(text, 1).x;
    // Strictly wider each time: even a narrow letter such as i has to add to the width.
    EXPECT_GT(w, previous) << text;
    previous = w;
  }
  EXPECT_EQ(font->Measure("", 1).x, 0);
  // Widths scale with the size, so a caller may measure once and multiply.
  EXPECT_NEAR(font->Measure("Level", 2).x, 2 * font->Measure("Level", 1).x, 1e-4);
  EXPECT_NEAR(font->Measure("Level", 1).y, 1, 1e-6);
  EXPECT_GT(font->Measure("Level\n12", 1).y, 1.5f);
  // The width of several lines is that of the widest, and "12" is narrower than "Level".
  EXPECT_NEAR(font->Measure("Level\n12", 1).x, font->Measure("Level", 1).x, 1e-6);

  const float width = font->Measure("Combo", 1).x;
  struct Case {
    TextAlign align;
    float left, right;  // where the ink should start and end, give or take a bearing
  };
  for (const Case& c : {Case{TextAlign::Left, 0, width}, Case{TextAlign::Center, -width / 2, width / 2},
                        Case{TextAlign::Right, -width, 0}}) {
    std::vector<PlacedGlyph> glyphs;
    // Layout places the glyphs around the origin. Left alignment starts there, centring straddles
    // it and right alignment ends there, which gives the three pairs of edges above.
    font->Layout("Combo", {1, c.align, TextAnchor::Middle, 1}, 32, glyphs);
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_NEAR(glyphs.front().box.x, c.left, 0.1);
    EXPECT_NEAR(glyphs.back().box.x + glyphs.back().box.width, c.right, 0.1);
    float bottom = 1e9, top = -1e9;
    for (auto& g : glyphs) {
      bottom = std::min(bottom, g.box.y);
      top = std::max(top, g.box.y + g.box.height);
    }
    EXPECT_NEAR((bottom + top) / 2, 0, 0.2);  // anchored by its middle
  }
}

TEST(Utf8, MalformedSequencesDecodeAsReplacementAndMoveOn) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> codepoints;
  };
  // After three valid sequences come the broken ones: a byte that never occurs, a euro sign cut
  // short, an overlong slash and an encoded surrogate. Each bad byte yields its own replacement,
  // so the cut-short pair gives two and the surrogate three.
  for (const Case& c : {Case{"A\xC3\xA9", {'A', 0xE9}}, Case{"\xE2\x82\xAC!", {0x20AC, '!'}},
                        Case{"\xF0\x9F\x8E\x88", {0x1F388}}, Case{"\xFFx", {kReplacementCharacter, 'x'}},
                        Case{"\xE2\x82", {kReplacementCharacter, kReplacementCharacter}},
                        Case{"\xC0\xAF", {kReplacementCharacter, kReplacementCharacter}},
                        Case{"\xED\xA0\x80", {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter}}}) {
    std::vector<uint32_t> got;
    // The loop has no step of its own: NextCodepoint moves i on. It has to advance on malformed
    // bytes too, or this would never end.
    for (size_t i = 0; i < c.bytes.size();) got.push_back(NextCodepoint(c.bytes, i));
    EXPECT_EQ(got, c.codepoints);
  }
}

TEST(DeviceInfo, LanguageIsTheLocalesLanguagePart) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The part before the territory, encoding or modifier is kept and lowercased. C and POSIX name
  // no language and count as English. What does not look like a short language code, such as
  // digits or "english", becomes "unknown".
  for (const Case& c : {Case{"en_US.UTF-8", "en"}, Case{"pt_BR", "pt"}, Case{"de", "de"}, Case{"C", "en"},
                        Case{"C.UTF-8", "en"}, Case{"POSIX", "en"}, Case{"sr_RS@latin", "sr"}, Case{"FR_fr", "fr"},
                        Case{"", "unknown"}, Case{"1234", "unknown"}, Case{"english_GB", "unknown"}})
    EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
  // The values depend on the machine, so the test asks only that they are filled in.
  DeviceInfo info = CollectDeviceInfo();
  EXPECT_FALSE(info.operatingSystem.empty());
  EXPECT_FALSE(info.timeZone.empty());
}

// --- A real frame on the GPU ------------------------------------------------------------

TEST(Screenshot, OffscreenFrameHasTheSceneInItsPixels) {
  Engine e;
  DesktopPlatform platform(e);
  DesktopOptions options;
  options.offscreen = true;
  options.width = 60;
  options.height = 80;
  if (!platform.Init(options)) GTEST_SKIP() << "no GL context could be made here (no Mesa/EGL or X server)";

  GameObject& camObj = e.scene().CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 4;  // 8 units tall, 6 wide: 10 pixels a unit
  cam.backgroundColor = Color{0.1f, 0.2f, 0.3f};
  auto white = Solid(Color::White());
  // Returns the renderer so that a caller can change one more property, as the glow does with its
  // blend mode.
  auto square = [&](Vec3 at, Color colour, int order) -> SpriteRenderer& {
    GameObject& obj = e.scene().CreateObject("square");
    obj.transform().SetPosition(at);
    auto& sr = obj.AddComponent<SpriteRenderer>();
    // The texture is 4 x 4 pixels and 2 pixels make a unit, which gives the 2 x 2.
    sr.sprite = Sprite::FromTexture(white, 2);  // 2 x 2 units
    sr.color = colour;
    sr.sortingOrder = order;
    return sr;
  };
  square({0, 0, 0}, {1, 0, 0, 1}, 0);
  // Layer and order equal the red square's, so only z can decide which of the two is on top.
  square({1, 1, -1}, {0, 0, 1, 1}, 0);          // nearer, so over the red one
  square({-1.5f, -2.5f, 0}, {0, 1, 0, 0.5f}, 0);  // half-transparent green over the background
  // A glow adds its colour to what is below, even batched with the plain squares.
  square({-1.5f, 2.5f, 0}, {0.5f, 0.25f, 0, 1}, 0).blend = BlendMode::Additive;

  e.Iterate(Engine::kHeadlessFrame);
  const std::string path = std::string(ZINDRA_TEST_BINARY_DIR) + "/render_test_screenshot.png";
  ASSERT_TRUE(SaveScreenshot(path));

  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 60);
  ASSERT_EQ(h, 80);
  // Goes through the camera to find the pixel, so the checks below can be written in world units.
  // The image has its first row at the top, as screen coordinates do.
  auto at = [&](Vec2 world) {
    Vec3 s = cam.WorldToScreenPoint(Vec3(world.x, world.y, 0));
    const stbi_uc* p = px + (static_cast<int>(s.y) * w + static_cast<int>(s.x)) * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  auto near = [](std::vector<int> got, std::vector<int> want) {
    // Up to 3 steps off in a channel is accepted, which leaves room for rounding in blending and
    // in the conversion to bytes.
    for (size_t k = 0; k < 4; ++k)
      if (std::abs(got[k] - want[k]) > 3) return false;
    return true;
  };
  // Red covers -1 to 1 on both axes and blue covers 0 to 2, so this point lies in red only, while
  // the next lies in both.
  EXPECT_TRUE(near(at({-0.5f, -0.5f}), {255, 0, 0, 255}));                       // red alone
  EXPECT_TRUE(near(at({0.5f, 0.5f}), {0, 0, 255, 255}));                         // blue over red
  EXPECT_TRUE(near(at({2.5f, 3.5f}), {26, 51, 77, 255}));                        // background
  // Half the background stays, 13, 25 and 38, and half of full green adds 128. With additive
  // blending the background stays whole and the colour's 128 and 64 go on top.
  EXPECT_TRUE(near(at({-1.5f, -2.5f}), {13, 128 + 25, 38, 255}));                // green at half
  EXPECT_TRUE(near(at({-1.5f, 2.5f}), {26 + 128, 51 + 64, 77, 255}));            // glow added
  // The top of the image is the top of the world: the blue square is above the red one.
  EXPECT_TRUE(near(at({1.5f, 1.5f}), {0, 0, 255, 255}));
  stbi_image_free(px);
  platform.Quit();
}

// --- The window's events ----------------------------------------------------------------

struct PauseLog : Component {
  // Keeps the order as well as the number of notifications, so a repeated pause would show.
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

SDL_Event WindowEvent(Uint8 what) {
  // Zeroed first, so the fields that a test does not set have known values.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(DesktopPlatform, WindowEventsPauseAndResumeOnceAndPointersReachInput) {
  // A real (not offscreen) window, on SDL's offscreen driver when no other is chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine e;
  DesktopPlatform platform(e);
  DesktopOptions options;
  options.width = 90;
  options.height = 160;
  options.vsync = false;
  if (!platform.Init(options)) GTEST_SKIP() << "no GL context could be made here (no Mesa/EGL or X server)";
  auto& log = e.scene().CreateObject("log").AddComponent<PauseLog>();

  // Minimising and losing focus are one pause; the resume comes when both are undone.
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                     SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED})
    platform.HandleEvent(WindowEvent(what));
  // Losing focus pauses and minimising adds nothing. Restoring is not enough while the focus is
  // still gone; the first focus gain resumes, and the second is ignored.
  EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));

  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window, so half and a quarter must come out
  // multiplied by the screen's width and height.
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.25f;
  platform.HandleEvent(touch);
  ASSERT_TRUE(platform.Iterate());
  EXPECT_TRUE(e.input().pressedThisFrame());
  EXPECT_NEAR(e.input().screenPosition().x, Screen::width() * 0.5f, 1e-3);
  EXPECT_NEAR(e.input().screenPosition().y, Screen::height() * 0.25f, 1e-3);
  // The release is handled now but read only after the next Iterate, together with the key press
  // that follows.
  touch.type = SDL_FINGERUP;
  platform.HandleEvent(touch);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  platform.HandleEvent(key);
  ASSERT_TRUE(platform.Iterate());
  // Escape on a desktop keyboard acts as the Back key.
  EXPECT_TRUE(e.input().KeyPressed(Key::Back));
  EXPECT_TRUE(e.input().releasedThisFrame());

  // Closing the window ends the loop after the components heard of it.
  struct QuitLog : Component {
    // A counter, not a flag, so that being told twice is noticed: Quit is called after the loop
    // has already ended, and the total must still be 1.
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
  };
  auto& quit = e.scene().CreateObject("quit").AddComponent<QuitLog>();
  SDL_Event close{};
  close.type = SDL_QUIT;
  platform.HandleEvent(close);
  EXPECT_FALSE(platform.Iterate());
  platform.Quit();
  EXPECT_EQ(quit.quits, 1);
  // The window was 90 wide, so this shows that Quit also puts the shared screen size back to the
  // design width for whatever runs next.
  EXPECT_EQ(Screen::width(), Screen::kDesignWidth);
}

}  // namespace
}  // namespace engine
