/*
 * Turns a sprite or flat colour into quads for one UI element. Paint tints the colour, finds the
 * visible body, widens it by the sprite's padding and, for a filled image, works out a clip. It
 * then submits one quad or lets PaintSliced submit a three by three grid. Both go through
 * UiPainter::Quad, so BeginElement must have run for this element first.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/ui/ui_art.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

// The smaller ratio fits both ways: a 50 x 50 picture in a 200 x 100 rectangle gets min(4, 2) = 2,
// becomes 100 x 100 and shifts right by 50. Empty sizes return early, before the divisions.
Rect FitAspect(const Rect& r, Vec2 natural) {
  if (natural.x <= 0 || natural.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float scale = std::min(r.width / natural.x, r.height / natural.y);
  float w = natural.x * scale, h = natural.y * scale;
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

}  // namespace

void UiImage::Paint(UiPainter& painter, const Rect& rect) {
  const UiSprite& pic = sprite ? sprite : UiArt::White();
  Color colour = color * stateTint;
  const bool sliced = sprite && !sprite.border.empty() && (type == Type::Sliced || type == Type::Filled);
  Rect body = rect;
  if (preserveAspect && sprite && !sliced) {
    // Padding comes off first, so the visible body keeps its shape rather than body plus shadow.
    const SliceBorder& p = sprite.padding;
    body = FitAspect(body, sprite.size() - Vec2{p.left + p.right, p.bottom + p.top});
  }
  const SliceBorder& pad = pic.padding;
  Rect r{body.x - pad.left, body.y - pad.bottom, body.width + pad.left + pad.right,
         body.height + pad.bottom + pad.top};

  std::optional<Rect> clip;
  if (type == Type::Filled) {
    // The fill runs over the body; the padding beyond its far end shows only when full.
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    float w = body.width * amount;
    if (fillOrigin == FillOrigin::Left) {
      // For a body 200 wide at x = 10 and amount 0.25 the clip ends at 60, while it starts at the
      // padded left edge.
      float end = body.x + w + (amount >= 1 ? pad.right : 0);
      clip = Rect{r.x, r.y, end - r.x, r.height};
    } else {
      float start = body.x + body.width - w - (amount >= 1 ? pad.left : 0);
      clip = Rect{start, r.y, r.x + r.width - start, r.height};
    }
  }
  if (sliced) {
    PaintSliced(painter, r, colour, clip);
  } else {
    painter.Quad(*pic.sprite.texture, pic.sprite.uv, r, colour, clip);
  }
}

void UiImage::PaintSliced(UiPainter& painter, const Rect& r, Color colour, const std::optional<Rect>& clip) const {
  Texture& texture = *sprite.sprite.texture;
  const Rect& uv = sprite.sprite.uv;
  const SliceBorder& b = sprite.border;
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;

  // Borders in design pixels, shrunk together when the rectangle is smaller than both.
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  // Borders of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle column
  // vanishes. The uv cuts keep the full border, so corners are squeezed, not cropped.
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const float us[4] = {uv.x, uv.x + b.left / tw, uv.x + uv.width - b.right / tw, uv.x + uv.width};
  // The picture's rows run top-down, so the quad's bottom takes the region's last row.
  const float vs[4] = {uv.y + uv.height, uv.y + uv.height - b.bottom / th, uv.y + b.top / th, uv.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      Rect part{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      painter.Quad(texture, part, local, colour, clip);
    }
  }
}

}  // namespace engine
