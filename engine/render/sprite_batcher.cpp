/*
 * Turns submitted sprites, quads and text into world-space corners, then sorts and draws them at
 * Flush. Draw is where the other submission calls end up, and it appends to pending_; Flush sorts
 * indices into order_, skips what a covering quad hides, tries to show the leading static quads
 * through the layer, and passes the rest to Emit. Emit gathers corners in staging_ and makes the
 * draw calls. The view and the static mark apply to later submissions, so both must be set before
 * the quads they concern.
 */
#include "engine/render/sprite_batcher.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <utility>

namespace engine {

namespace {

void PackColour(Color c, uint8_t out[4]) {
  float a = Mathf::Clamp01(c.a);
  out[0] = ToByte(c.r * a);
  out[1] = ToByte(c.g * a);
  out[2] = ToByte(c.b * a);
  out[3] = ToByte(a);
}

// Whether the quad is an upright rectangle (its corners in any mirroring) holding the
// whole view, so it covers every pixel. A turned quad never counts, even one that would.
bool CoversView(const Vertex (&c)[4], const ViewRect& view) {
  // Corners 0 and 2 are opposite each other. The two cases below let corner 1 share either its y
  // or its x with corner 0; the comparison is exact, so a tiny rotation fails it.
  const float x0 = c[0].x, y0 = c[0].y, x2 = c[2].x, y2 = c[2].y;
  const bool upright = (c[1].x == x2 && c[1].y == y0 && c[3].x == x0 && c[3].y == y2) ||
                       (c[1].x == x0 && c[1].y == y2 && c[3].x == x2 && c[3].y == y0);
  return upright && std::min(x0, x2) <= std::min(view.left, view.right) &&
         std::max(x0, x2) >= std::max(view.left, view.right) && std::min(y0, y2) <= std::min(view.bottom, view.top) &&
         std::max(y0, y2) >= std::max(view.bottom, view.top);
}

}  // namespace

SpriteBatcher::SpriteBatcher(std::shared_ptr<RenderDevice> device, int maxQuadsPerDraw)
    : device_(std::move(device)), maxQuadsPerDraw_(std::clamp(maxQuadsPerDraw, 1, RenderDevice::kMaxQuadsPerDraw)) {}

SpriteBatcher::~SpriteBatcher() { DropBackLayer(); }

void SpriteBatcher::DropBackLayer() {
  device_->DestroyTexture(layer_);
  layer_ = 0;
  // An empty record matches no range of quads, so the next static back is drawn anew.
  layerQuads_.clear();
}

void SpriteBatcher::SetView(ViewRect view, float pixelsPerUnit) {
  // A change of pixelsPerUnit alone needs no flush: it is used only while text is being submitted,
  // and waiting glyphs are already laid out.
  if (!pending_.empty() && !(view == view_)) Flush();
  view_ = view;
  pixelsPerUnit_ = pixelsPerUnit;
}

void SpriteBatcher::Draw(Texture& texture, Rect uv, Rect local, const Affine2D& toWorld, Color tint, SortKey key,
                         const DrawOptions& options) {
  texture.WillDraw(uv);
  float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  if (options.flipX) std::swap(u0, u1);
  if (options.flipY) std::swap(v0, v1);
  float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;

  Pending& p = pending_.emplace_back();
  // From the top left, clockwise. Local y grows upward and v downward, so the top edge y1 goes
  // with v0.
  const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  uint8_t rgba[4];
  PackColour(tint, rgba);
  // With premultiplied blending, zero alpha leaves what lies beneath at full strength and adds the
  // colour to it. Blend mode therefore needs no draw state, and glows can share a batch with
  // ordinary quads. It also keeps the quad from counting as opaque below.
  if (options.blend == BlendMode::Additive) rgba[3] = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 w = toWorld.Apply(corners[i]);
    p.corners[i] = {w.x, w.y, us[i], vs[i], {rgba[0], rgba[1], rgba[2], rgba[3]}};
  }
  p.texture = &texture;
  p.key = key;
  p.shader = options.shader;
  p.opaque = texture.opaque() && rgba[3] == 255;
  p.isStatic = markStatic_;
}

void SpriteBatcher::DrawQuad(Texture& texture, Rect uv, const QuadParams& quad, Color tint, SortKey key,
                             const DrawOptions& options) {
  // Places the pivot at the local origin: size (2, 4) with pivot (0.5, 0) gives a rectangle from
  // (-1, 0) to (1, 4).
  Rect local{-quad.pivot.x * quad.size.x, -quad.pivot.y * quad.size.y, quad.size.x, quad.size.y};
  Draw(texture, uv, local, Affine2D::TRS(quad.position, quad.rotation, quad.scale), tint, key, options);
}

void SpriteBatcher::DrawSprite(const Sprite& sprite, const Affine2D& toWorld, Color tint, SortKey key,
                               const DrawOptions& options) {
  if (!sprite.texture) return;
  Rect local{-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y, sprite.size.x, sprite.size.y};
  Draw(*sprite.texture, sprite.uv, local, toWorld, tint, key, options);
}

void SpriteBatcher::DrawText(Font& font, std::string_view utf8, const TextStyle& style, const Affine2D& toWorld,
                             Color colour, SortKey key, const DrawOptions& options) {
  glyphs_.clear();
  // The height on screen decides the bake size: fontSize 0.5 at 128 pixels per unit and scale 2 is
  // 128 pixels.
  float screenPixels = style.fontSize * pixelsPerUnit_ * toWorld.UniformScale();
  font.Layout(utf8, style, Font::BakeSize(screenPixels), glyphs_);
  DrawOptions glyphOptions = options;
  // A flip acts on one quad, so it would mirror each glyph in its own box and not the text as a
  // whole.
  glyphOptions.flipX = glyphOptions.flipY = false;
  for (const PlacedGlyph& g : glyphs_) Draw(*g.page, g.uv, g.box, toWorld, colour, key, glyphOptions);
}

void SpriteBatcher::Flush() {
  if (pending_.empty()) return;
  order_.resize(pending_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  // Only indices move, not the larger Pending records. The sort must be stable, or quads with
  // equal keys could swap places.
  std::stable_sort(order_.begin(), order_.end(),
                   [&](uint32_t a, uint32_t b) { return DrawsBefore(pending_[a].key, pending_[b].key); });

  size_t first = FirstSeen();
  // Counts the static run: for static, static, moving it ends at 2. In static, moving, static it
  // ends at 1, and the later static quad rules the layer out.
  size_t backEnd = first;
  while (backEnd < order_.size() && pending_[order_[backEnd]].isStatic) ++backEnd;
  // A static quad drawn after a moving one would change the picture under it: then the
  // frame is drawn whole, as submitted.
  const bool backIsWhole = std::none_of(order_.begin() + static_cast<std::ptrdiff_t>(backEnd), order_.end(),
                                        [&](uint32_t i) { return pending_[i].isStatic; });
  // When the layer cannot be used, first stays put and Emit draws the static quads directly with
  // the others.
  if (backEnd > first && backIsWhole && DrawThroughLayer(first, backEnd)) first = backEnd;
  Emit(first, order_.size());
  pending_.clear();
}

// Searches from the front of the picture backward. The covering quad itself is still drawn, and
// with none the whole order is.
size_t SpriteBatcher::FirstSeen() const {
  for (size_t i = order_.size(); i-- > 0;) {
    const Pending& p = pending_[order_[i]];
    if (p.opaque && CoversView(p.corners, view_)) return i;
  }
  return 0;
}

bool SpriteBatcher::DrawThroughLayer(size_t first, size_t last) {
  if (!LayerShows(first, last)) {
    // Forgotten before drawing starts, so a failed BeginLayer leaves no record claiming that the
    // layer is valid.
    layerQuads_.clear();
    if (!device_->BeginLayer(layer_)) return false;
    Emit(first, last);
    device_->EndLayer();
    for (size_t i = first; i < last; ++i) {
      const Pending& p = pending_[order_[i]];
      LayerQuad& q = layerQuads_.emplace_back();
      std::copy(std::begin(p.corners), std::end(p.corners), q.corners);
      // Id and version are kept instead of the pointer, since the texture need not outlive this
      // flush.
      q.texture = p.texture->id();
      q.textureVersion = p.texture->version();
      q.shader = p.shader;
    }
    layerView_ = view_;
    layerWidth_ = device_->frameWidth();
    layerHeight_ = device_->frameHeight();
    layerClear_ = device_->frameClear();
  }
  device_->DrawLayer(layer_);
  return true;
}

// The clear colour counts as well, because it can show through where the static quads leave gaps.
bool SpriteBatcher::LayerShows(size_t first, size_t last) const {
  if (layerQuads_.size() != last - first || !(layerView_ == view_) || layerWidth_ != device_->frameWidth() ||
      layerHeight_ != device_->frameHeight() || !(layerClear_ == device_->frameClear()))
    return false;
  for (size_t i = first; i < last; ++i) {
    const Pending& p = pending_[order_[i]];
    const LayerQuad& q = layerQuads_[i - first];
    // Bytes, not values: the same bits are the same picture.
    if (q.texture != p.texture->id() || q.textureVersion != p.texture->version() || q.shader != p.shader ||
        std::memcmp(q.corners, p.corners, sizeof q.corners) != 0)
      return false;
  }
  return true;
}

// Cuts the sorted range into runs sharing texture and shader. batchFirst is the first quad of the
// open run and supplies its state when the run is sent.
void SpriteBatcher::Emit(size_t first, size_t last) {
  DrawState state;
  state.view = view_;
  const Pending* batchFirst = nullptr;
  // Blending an opaque quad gives the same pixels, so opacity never splits a batch: a
  // batch goes without blending only when every quad in it is opaque.
  bool allOpaque = true;
  auto emit = [&] {
    if (staging_.empty()) return;
    // Binding happens here, so pixel changes made since submission are uploaded before the draw.
    state.texture = batchFirst->texture->Bind(device_);
    state.shader = batchFirst->shader;
    state.opaque = allOpaque;
    device_->DrawQuads(staging_.data(), static_cast<int>(staging_.size() / 4), state);
    staging_.clear();
  };
  for (size_t i = first; i < last; ++i) {
    const Pending& p = pending_[order_[i]];
    bool sameBatch = batchFirst && p.texture->id() == batchFirst->texture->id() && p.shader == batchFirst->shader;
    // Four vertices make a quad. With a limit of 2, five quads of one texture go out as 2, 2 and
    // 1.
    if (!sameBatch || static_cast<int>(staging_.size() / 4) == maxQuadsPerDraw_) {
      // Has to run before batchFirst and allOpaque are reset, as it still reads the old batch's
      // values.
      emit();
      batchFirst = &p;
      allOpaque = true;
    }
    allOpaque = allOpaque && p.opaque;
    staging_.insert(staging_.end(), std::begin(p.corners), std::end(p.corners));
  }
  // The loop sends a batch only when the next one starts, so the last is sent here.
  emit();
}

}  // namespace engine
