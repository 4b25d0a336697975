#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

// Where a rectangle sits inside its parent's: the rectangle in its own coordinates
// (relative to its pivot, (x, y) the bottom-left corner) and where its pivot lands in the
// parent's coordinates.
struct RectPlacement {
  Rect rect;
  Vec2 pivotPosition;
};

// Anchors are fractions of the parent rectangle; a corner pair that differs stretches
// the element with its parent, equal anchors keep its size. The size is the anchors'
// span plus sizeDelta, and the pivot sits at anchoredPosition from the point of the
// anchor span the pivot names.
RectPlacement PlaceRect(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta);

// The layout of a UI element: a rectangle in canvas pixels (y up) placed by anchors in
// its parent's rectangle. The object's Transform keeps the hierarchy, rotation and
// scale; its local position is written by the layout (every frame, and whenever the
// placement is asked for), so reading the Transform gives the laid-out place. Moving
// the Transform directly (a movement tween, say) is taken into anchoredPosition at the
// next layout, so both ways of moving an element agree.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  // An extra scale about the pivot, for the UI's own looks (a pressed button shrinks a
  // little), kept apart from the Transform's scale so animations of that stay untouched.
  float visualScale = 1;

  // The object's RectTransform, added when it has none.
  static RectTransform& Require(GameObject& object);

  // Fixed size at one anchor point (pivot there too unless given).
  void SetAnchor(Vec2 anchor, Vec2 size);
  void SetAnchor(Vec2 anchor, Vec2 pivotPoint, Vec2 size);
  // Stretched over the parent with margins: left, bottom, right, top.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Corner offsets from the anchors, as the other way of writing position and size.
  Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vec2 offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsets(Vec2 offsetMinValue, Vec2 offsetMaxValue);

  // The rectangle in the element's own coordinates (pivot at the origin).
  Rect rect() const;
  Vec2 size() const;
  // The rectangle of the parent element (the whole canvas for a top-level element; an
  // empty one at the parent's origin when the parent is no UI element).
  Rect ParentRect() const;
  // Where the layout puts the pivot in the parent's coordinates.
  Vec2 LayoutPosition() const;

  // From the element's coordinates to its canvas's (design pixels, y up, origin at the
  // bottom-left corner), including every parent's rotation and scale.
  Affine2D ToCanvas() const;
  // The axis-aligned bounds of the element in canvas pixels.
  Rect CanvasRect() const;
  Canvas* canvas() const;
  // A screen pixel (y down) in the element's coordinates; nullopt when the element has
  // no canvas or is squashed flat.
  std::optional<Vec2> ScreenToLocal(Vec2 screen) const;

  // Writes the laid-out place into the Transform, taking a direct move of the Transform
  // since the last layout into anchoredPosition first.
  void ApplyLayout() { ApplyLayoutIn(ParentRect()); }
  // The same for a known parent rectangle (the UI walks its trees top-down with it).
  RectPlacement ApplyLayoutIn(const Rect& parentRect);
  // ApplyLayoutIn for an element known to be no canvas (the UI's walk leaves canvases out).
  RectPlacement PlaceIn(const Rect& parentRect);
  // The element's own map into its parent's coordinates (layout position, rotation,
  // scale and visual scale), with the pivot at `position`.
  Affine2D LocalToParent() const { return LocalToParentAt(LayoutPosition()); }
  Affine2D LocalToParentAt(Vec2 position) const;

 private:
  Vec2 PendingMove() const;
  bool placed_ = false;
  Vec2 lastPlaced_{};
};

// The map `outer` after `inner`.
Affine2D Compose(const Affine2D& outer, const Affine2D& inner);
// Whether `m` maps the axes onto themselves (no rotation or shear), so rectangles stay
// rectangles.
bool IsAxisAligned(const Affine2D& m);
Rect TransformedBounds(const Affine2D& m, const Rect& r);
std::optional<Vec2> InverseApply(const Affine2D& m, Vec2 p);

}  // namespace engine
