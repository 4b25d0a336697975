#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace engine {

// Content larger than its viewport, dragged by the pointer (vertically, horizontally or
// both). Let go, it keeps gliding and slows down; pulled past an end it stretches
// (damped) and springs back, or stops hard with Clamped. The content must be a direct
// child of the viewport, which is this object unless set; give the viewport a RectMask
// so the content is cut at its edges. Content smaller than the viewport rests where its
// pivot says (a bottom pivot keeps it at the bottom).
class ScrollView : public Component, public UiDragHandler {
 public:
  enum class MovementType { Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring takes, roughly, to bring overstretched content back.
  float elasticity = 0.1f;
  bool inertia = true;
  // The fraction of its speed the gliding content keeps after one second.
  float decelerationRate = 0.135f;
  // Raised with the normalized position whenever the content moves.
  Event<Vec2> onValueChanged;

  // 0 with the content's left (bottom) edge at the viewport's, 1 with its right (top)
  // edge at the viewport's. Setting it stops any gliding.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // The content's rectangle and the view's, in the viewport's coordinates.
  Rect contentBounds() const;
  Rect viewBounds() const;

  void OnUiBeginDrag(const UiPointerEvent& event) override;
  void OnUiDrag(const UiPointerEvent& event) override;
  void OnUiEndDrag(const UiPointerEvent& event) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  // How far the content must move (per axis) to be back in bounds after moving by `delta`.
  Vec2 OffsetToBounds(Vec2 delta) const;
  void SetContentPosition(Vec2 position);

  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_, previousPosition_, velocity_;
};

}  // namespace engine
