#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/font.h"
#include "engine/render/sprite_batcher.h"

namespace engine {

// Submits one canvas's quads to the batcher for the graphic being painted: maps them
// from the element's coordinates into the canvas, applies the subtree's alpha and the
// grey look, and cuts them to the clip rectangle of the masks above (exactly for
// unrotated elements; rotated ones are dropped only when wholly outside).
class UiPainter {
 public:
  explicit UiPainter(SpriteBatcher& batcher) : batcher_(batcher) {}

  void BeginElement(const Affine2D& toCanvas, const std::optional<Rect>& clip, float alpha, bool grayscale);

  // `local` in element coordinates ((x, y) its bottom-left corner), `uv` as sprites hold
  // it ((x, y) the top-left corner). `localClip` cuts further in element coordinates.
  void Quad(Texture& texture, Rect uv, Rect local, Color colour, const std::optional<Rect>& localClip = std::nullopt);

  // Glyphs for `text` around (0, 0) in element coordinates, rasterized for the size the
  // text covers on screen. Valid until the next call.
  const std::vector<PlacedGlyph>& LayoutText(Font& font, std::string_view text, const TextStyle& style);
  void Glyphs(const std::vector<PlacedGlyph>& glyphs, Vec2 offset, Color colour);

 private:
  SpriteBatcher& batcher_;
  Affine2D toCanvas_;
  std::optional<Rect> localClip_;
  bool culledOnly_ = false;
  std::optional<Rect> canvasClip_;
  float alpha_ = 1;
  bool grayscale_ = false;
  std::vector<PlacedGlyph> glyphs_;
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);
// Cuts `local` to `clip`, moving `uv` with it; false when nothing is left.
bool ClipQuad(Rect& local, Rect& uv, const Rect& clip);

}  // namespace engine
