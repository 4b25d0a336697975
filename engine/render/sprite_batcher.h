#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/font.h"
#include "engine/render/render_device.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

struct DrawOptions {
  bool flipX = false, flipY = false;
  BlendMode blend = BlendMode::Alpha;
  ShaderKind shader = ShaderKind::Sprite;
};

// A quad placed by position, size, pivot, rotation and scale, for immediate drawing.
struct QuadParams {
  Vec2 position;  // where the pivot lands
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size from the bottom-left corner
  float rotation = 0;      // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

// Collects textured quads, sorts them by their keys at Flush and sends them to the
// device in as few draw calls as the order allows: a new call starts only where the
// texture or shader changes, or where a call is full. Everything submitted must
// stay alive until the Flush (the frame renderer submits and flushes in one go).
//
// A quad is opaque when its texture is, its tint has full alpha and it is no glow. A
// call of opaque quads only is drawn without blending, and what is drawn before an opaque
// quad that covers the whole view is left out: it cannot be seen.
//
// Quads submitted as static (MarkStatic) that come first in drawing order, after what is
// hidden, are the frame's back: they are drawn once into a layer of the device, and while
// the same ones come again over the same view and frame, the layer alone is put in the
// frame instead, as one opaque quad.
class SpriteBatcher {
 public:
  explicit SpriteBatcher(std::shared_ptr<RenderDevice> device, int maxQuadsPerDraw = RenderDevice::kMaxQuadsPerDraw);
  ~SpriteBatcher();
  SpriteBatcher(const SpriteBatcher&) = delete;
  SpriteBatcher& operator=(const SpriteBatcher&) = delete;

  RenderDevice& device() { return *device_; }
  // The coordinates that fill the viewport for what is submitted from now on (quads
  // already waiting are flushed under the old view first), and how many screen pixels
  // one of those units covers, which decides the size text is rasterized at. Views are
  // y-up, the world's and the canvas's alike.
  void SetView(ViewRect view, float pixelsPerUnit);
  const ViewRect& view() const { return view_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // The core submission: `local` (x, y the bottom-left corner) mapped by `toWorld`.
  void Draw(Texture& texture, Rect uv, Rect local, const Affine2D& toWorld, Color tint, SortKey key,
            const DrawOptions& options = {});
  void DrawQuad(Texture& texture, Rect uv, const QuadParams& quad, Color tint, SortKey key,
                const DrawOptions& options = {});
  void DrawSprite(const Sprite& sprite, const Affine2D& toWorld, Color tint, SortKey key, const DrawOptions& options = {});
  // Text laid out around its anchor point at the origin of `toWorld`.
  void DrawText(Font& font, std::string_view utf8, const TextStyle& style, const Affine2D& toWorld, Color colour,
                SortKey key, const DrawOptions& options = {});

  // Whether what is submitted from now on draws the same frame after frame (a backdrop,
  // a level's track). Only a hint: what the layer shows is checked against what is
  // submitted each frame, so a static quad that changes only costs drawing the layer anew.
  void MarkStatic(bool isStatic) { markStatic_ = isStatic; }
  // Frees the layer (when the frame has no static back any more).
  void DropBackLayer();

  // Sorts and draws everything submitted, then forgets it.
  void Flush();
  int pendingQuads() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    Vertex corners[4];
    Texture* texture;
    SortKey key;
    ShaderKind shader;
    bool opaque;
    bool isStatic;
  };
  // What a static quad looked like when the layer was drawn.
  struct LayerQuad {
    Vertex corners[4];
    uint64_t texture, textureVersion;
    ShaderKind shader;
  };

  // Where drawing starts in order_: at the last opaque quad covering the view, if any.
  size_t FirstSeen() const;
  // Puts order_[first, last) in the frame through the layer, drawing the layer anew when
  // it does not show them; false when the device has no layer for it.
  bool DrawThroughLayer(size_t first, size_t last);
  bool LayerShows(size_t first, size_t last) const;
  void Emit(size_t first, size_t last);

  std::shared_ptr<RenderDevice> device_;
  int maxQuadsPerDraw_;
  ViewRect view_;
  float pixelsPerUnit_ = 1;
  bool markStatic_ = false;
  std::vector<Pending> pending_;
  std::vector<uint32_t> order_;
  std::vector<Vertex> staging_;
  std::vector<PlacedGlyph> glyphs_;
  // The back layer and what it was drawn from; `layerQuads_` is empty while it shows
  // nothing valid.
  DeviceTexture layer_ = 0;
  std::vector<LayerQuad> layerQuads_;
  ViewRect layerView_;
  int layerWidth_ = 0, layerHeight_ = 0;
  Color layerClear_;
};

}  // namespace engine
