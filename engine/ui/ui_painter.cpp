/*
 * Cuts quads to their clips and passes them to the sprite batcher. BeginElement stores the map,
 * alpha, look and clip that later Quad, LayoutText and Glyphs calls use, so it has to come first
 * for each graphic. It moves the mask's clip into element coordinates where the map allows, so
 * that Quad can trim rectangle and uv together.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool ClipQuad(Rect& local, Rect& uv, const Rect& clip) {
  Rect cut = Intersect(local, clip);
  // A cut with positive size means local has one too, so the divisions below cannot be by zero.
  if (cut.width <= 0 || cut.height <= 0) return false;
  if (cut == local) return true;
  // uv.y is the picture's top, which sits at the top (largest y) of the quad.
  float du = uv.width / local.width, dv = uv.height / local.height;
  // Cutting a quad 100 tall to its lower half gives localTop - cutTop = 50, so uv.y moves down
  // half the region and the picture's lower half remains.
  float localTop = local.y + local.height, cutTop = cut.y + cut.height;
  uv = {uv.x + (cut.x - local.x) * du, uv.y + (localTop - cutTop) * dv, cut.width * du, cut.height * dv};
  local = cut;
  return true;
}

void UiPainter::BeginElement(const Affine2D& toCanvas, const std::optional<Rect>& clip, float alpha, bool grayscale) {
  toCanvas_ = toCanvas;
  alpha_ = alpha;
  grayscale_ = grayscale;
  localClip_.reset();
  canvasClip_.reset();
  culledOnly_ = false;
  if (!clip) return;
  if (!IsAxisAligned(toCanvas)) {
    culledOnly_ = true;
    canvasClip_ = clip;
    return;
  }
  // An unrotated map sends rectangles to rectangles both ways, so the clip can be
  // applied in the element's own coordinates, where the uv mapping is simple.
  if (std::fabs(toCanvas.a) < 1e-12f || std::fabs(toCanvas.d) < 1e-12f) {
    // The map has no usable inverse here; an empty clip makes ClipQuad reject the element's quads.
    localClip_ = Rect{};
    return;
  }
  // Inverse of scale and shift: with a = 2 and tx = 10, canvas x 30 goes back to 30 / 2 - 10 / 2 =
  // 10.
  Affine2D back{1 / toCanvas.a, 0, 0, 1 / toCanvas.d, -toCanvas.tx / toCanvas.a, -toCanvas.ty / toCanvas.d};
  localClip_ = TransformedBounds(back, *clip);
}

void UiPainter::Quad(Texture& texture, Rect uv, Rect local, Color colour, const std::optional<Rect>& localClip) {
  if (local.width <= 0 || local.height <= 0) return;
  if (localClip && !ClipQuad(local, uv, *localClip)) return;
  if (localClip_ && !ClipQuad(local, uv, *localClip_)) return;
  if (culledOnly_) {
    Rect onCanvas = Intersect(TransformedBounds(toCanvas_, local), *canvasClip_);
    if (onCanvas.width <= 0 || onCanvas.height <= 0) return;
  }
  colour.a *= alpha_;
  if (colour.a <= 0) return;
  DrawOptions options;
  options.shader = grayscale_ ? ShaderKind::Grayscale : ShaderKind::Sprite;
  batcher_.Draw(texture, uv, local, toCanvas_, colour, SortKey{}, options);
}

const std::vector<PlacedGlyph>& UiPainter::LayoutText(Font& font, std::string_view text, const TextStyle& style) {
  glyphs_.clear();
  // A font size of 20 at 2 pixels per unit under a scale of 1.5 asks for 60 screen pixels.
  float screenPixels = style.fontSize * batcher_.pixelsPerUnit() * toCanvas_.UniformScale();
  font.Layout(text, style, Font::BakeSize(screenPixels), glyphs_);
  return glyphs_;
}

void UiPainter::Glyphs(const std::vector<PlacedGlyph>& glyphs, Vec2 offset, Color colour) {
  for (const PlacedGlyph& g : glyphs)
    Quad(*g.page, g.uv, {g.box.x + offset.x, g.box.y + offset.y, g.box.width, g.box.height}, colour);
}

}  // namespace engine
