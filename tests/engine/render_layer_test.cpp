// Less drawing for the same pixels: opaque calls without blending, and nothing drawn under
// an opaque quad that covers the view.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_batcher.h"

namespace engine {
namespace {

// Keeps the frame's draw calls.
class LayerRecordingDevice final : public RenderDevice {
 public:
  struct Call {
    DrawState state;
    int quads;
    float firstCentreX;
  };
  std::vector<Call> calls;

  int QuadsIntoFrame() const {
    int n = 0;
    for (const Call& c : calls) n += c.quads;
    return n;
  }

 protected:
  DeviceTexture DoCreateTexture(int, int, const uint8_t*, TextureFilter) override { return ++lastTexture_; }
  void DoUpdateTexture(DeviceTexture, int, int, const uint8_t*) override {}
  void DoDestroyTexture(DeviceTexture) override {}
  void DoBeginFrame(int, int, Color) override { calls.clear(); }
  void DoDrawQuads(const Vertex* v, int quads, const DrawState& state) override {
    calls.push_back({state, quads, (v[0].x + v[2].x) / 2});
  }
  void DoEndFrame() override {}

 private:
  DeviceTexture lastTexture_ = 0;
};

std::shared_ptr<Texture> Solid(Color c, int size = 4) { return Texture::FromImage(Image(size, size, c)); }

// Opaque but for one clear texel.
std::shared_ptr<Texture> WithAHole() {
  Image image(4, 4, Color::White());
  image.SetPixel(2, 1, Color::Clear());
  return Texture::FromImage(image);
}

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
    std::function<std::shared_ptr<Texture>()> texture;
    Color tint;
    BlendMode blend;
    ShaderKind shader;
    bool opaque;
  };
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
    batcher.Flush();
    ASSERT_EQ(device->calls.size(), 1u);
    EXPECT_EQ(device->calls[0].state.opaque, c.opaque);
  }
}

TEST(SpriteBatcher, OneQuadThatShowsWhatIsBelowHasItsWholeCallBlendedWithoutSplittingIt) {
  auto picture = Solid(Color::Hex(0x336699));
  for (int faded : {-1, 0, 5, 9}) {
    SCOPED_TRACE(faded);
    auto device = std::make_shared<LayerRecordingDevice>();
    SpriteBatcher batcher(device);
    batcher.SetView({-10, 10, -10, 10}, 1);
    device->BeginFrame(20, 20, Color::Black());
    for (int i = 0; i < 10; ++i)
      batcher.DrawQuad(*picture, {0, 0, 1, 1}, Square(i - 5.0f, 0), Color{1, 1, 1, i == faded ? 0.5f : 1}, {0, i, 0});
    batcher.Flush();
    ASSERT_EQ(device->calls.size(), 1u);
    EXPECT_EQ(device->calls[0].state.opaque, faded < 0);
  }
}

// --- What an opaque quad covering the view hides ----------------------------------------

TEST(SpriteBatcher, NothingUnderAnOpaqueQuadCoveringTheWholeViewIsDrawn) {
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
    batcher.DrawQuad(c.holed ? *holed : *opaque, {0, 0, 1, 1}, c.cover, c.tint, {0, 5, 0}, {c.flipX, false});
    for (int i = 0; i < 2; ++i) batcher.DrawQuad(*under, {0, 0, 1, 1}, Square(i + 2.0f, 0), Color::White(), {0, 6, 0});
    batcher.Flush();
    EXPECT_EQ(device->QuadsIntoFrame(), c.hides ? 3 : 6);
    ASSERT_FALSE(device->calls.empty());
    EXPECT_FLOAT_EQ(device->calls[0].firstCentreX, c.hides ? c.cover.position.x : -3.0f);
  }
}

}  // namespace
}  // namespace engine
