/*
 * Turns anchors, pivot and offsets into rectangles and affine maps, and writes the laid-out place
 * into the Transform. PlaceRect does the arithmetic; rect() and LayoutPosition() feed it the
 * parent's rectangle, which ParentRect finds by recursing upwards until a canvas or a non-UI
 * parent ends the chain. Queries work from the fields rather than the last layout, so they hold
 * before any layout has run. PlaceIn is the step that writes, and it shares placed_ and
 * lastPlaced_ with PendingMove to notice direct moves of the Transform.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// In a 720 x 1280 parent at (0, 0), anchors (0, 0) to (1, 1), a centre pivot and sizeDelta (-40,
// -20) give a size of 680 x 1260, the rect (-340, -630, 680, 1260) and the pivot at (360, 640).
RectPlacement PlaceRect(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta) {
  Vec2 origin{parentRect.x, parentRect.y};
  Vec2 low = origin + Vec2{parentRect.width * anchorMin.x, parentRect.height * anchorMin.y};
  Vec2 high = origin + Vec2{parentRect.width * anchorMax.x, parentRect.height * anchorMax.y};
  Vec2 span = high - low;
  Vec2 size = span + sizeDelta;
  RectPlacement out;
  out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  out.pivotPosition = low + Vec2{span.x * pivot.x, span.y * pivot.y} + anchoredPosition;
  return out;
}

Affine2D Compose(const Affine2D& o, const Affine2D& i) {
  return {o.a * i.a + o.b * i.c, o.a * i.b + o.b * i.d, o.c * i.a + o.d * i.c, o.c * i.b + o.d * i.d,
          o.a * i.tx + o.b * i.ty + o.tx, o.c * i.tx + o.d * i.ty + o.ty};
}

bool IsAxisAligned(const Affine2D& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

Rect TransformedBounds(const Affine2D& m, const Rect& r) {
  const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                           m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vec2> InverseApply(const Affine2D& m, Vec2 p) {
  float det = m.a * m.d - m.b * m.c;
  // A map with a zero scale on an axis has no inverse, and dividing by its determinant would give
  // infinities.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  float x = p.x - m.tx, y = p.y - m.ty;
  return Vec2{(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det};
}

RectTransform& RectTransform::Require(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchor(Vec2 anchor, Vec2 size) { SetAnchor(anchor, anchor, size); }

void RectTransform::SetAnchor(Vec2 anchor, Vec2 pivotPoint, Vec2 size) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsets({left, bottom}, {-right, -top});
}

// Uses the pivot as it is now, so set the pivot first. Stretch(10, 20, 30, 40) passes (10, 20) and
// (-30, -40): sizeDelta is (-40, -60) and, with a centre pivot, anchoredPosition is (-10, -10).
void RectTransform::SetOffsets(Vec2 low, Vec2 high) {
  sizeDelta = high - low;
  anchoredPosition = low + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Rect RectTransform::ParentRect() const {
  Transform* parent = transform().parent();
  if (!parent) return {};
  GameObject& p = parent->gameObject();
  if (auto* c = p.GetComponent<Canvas>()) return c->rect();
  if (auto* rt = p.GetComponent<RectTransform>()) return rt->rect();
  return {};
}

Rect RectTransform::rect() const {
  if (auto* c = GetComponent<Canvas>()) return c->rect();
  return PlaceRect(ParentRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta).rect;
}

Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

Vec2 RectTransform::PendingMove() const {
  // Before the first layout there is nothing to compare with, so a position already in the
  // Transform is not taken as a move.
  if (!placed_) return {};
  return transform().localPosition().xy() - lastPlaced_;
}

Vec2 RectTransform::LayoutPosition() const {
  if (GetComponent<Canvas>()) return {};
  return PlaceRect(ParentRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta).pivotPosition +
         PendingMove();
}

Affine2D RectTransform::LocalToParentAt(Vec2 position) const {
  if (GetComponent<Canvas>()) return {};
  const Transform& t = transform();
  Vec3 s = t.localScale();
  return Affine2D::TRS(position, t.localRotation(), {s.x * visualScale, s.y * visualScale});
}

Affine2D RectTransform::ToCanvas() const {
  Affine2D m = LocalToParent();
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    GameObject& object = p->gameObject();
    if (object.GetComponent<Canvas>()) break;
    if (auto* rt = object.GetComponent<RectTransform>()) {
      // Each ancestor's map goes on the outside, so points pass through the nearest parent first.
      m = Compose(rt->LocalToParent(), m);
    } else {
      // A plain object between UI elements still moves, turns and scales what is below it.
      Vec3 s = p->localScale();
      m = Compose(Affine2D::TRS(p->localPosition().xy(), p->localRotation(), {s.x, s.y}), m);
    }
  }
  return m;
}

Rect RectTransform::CanvasRect() const { return TransformedBounds(ToCanvas(), rect()); }

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
  Canvas* c = canvas();
  if (!c) return std::nullopt;
  return InverseApply(ToCanvas(), c->ScreenToCanvas(screen));
}

RectPlacement RectTransform::ApplyLayoutIn(const Rect& parentRect) {
  if (auto* c = GetComponent<Canvas>()) return {c->rect(), {}};
  return PlaceIn(parentRect);
}

RectPlacement RectTransform::PlaceIn(const Rect& parentRect) {
  // Must come before PlaceRect and the write below: the write replaces the Transform's position,
  // and a direct move not yet folded in would be lost.
  anchoredPosition += PendingMove();
  RectPlacement placement = PlaceRect(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
  Transform& t = transform();
  t.SetLocalPosition({placement.pivotPosition.x, placement.pivotPosition.y, t.localPosition().z});
  // Makes PendingMove zero again; otherwise the move just folded into anchoredPosition would be
  // counted twice.
  lastPlaced_ = placement.pivotPosition;
  placed_ = true;
  return placement;
}

}  // namespace engine
