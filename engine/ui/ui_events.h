#pragma once

#include "engine/core/math.h"

namespace engine {

// What a UI pointer event carries: the pointer now and where the press began, in screen
// pixels (y down). Receivers turn them into their own coordinates with
// RectTransform::ScreenToLocal.
struct UiPointerEvent {
  Vec2 screen;
  Vec2 pressScreen;
};

// A UI component that reacts to presses (buttons, toggles). The press goes to the
// nearest one at or above the element the pointer hit. A click is a press and a release
// on the same receiver; a press turned into a drag of a scroll view is cancelled instead.
class UiPressHandler {
 public:
  virtual ~UiPressHandler() = default;
  virtual void OnUiPointerDown(const UiPointerEvent& /*event*/) {}
  virtual void OnUiPointerUp(const UiPointerEvent& /*event*/) {}
  virtual void OnUiClick(const UiPointerEvent& /*event*/) {}
  virtual void OnUiPressCancelled() {}
};

// A UI component that the pointer drags (scroll views). It takes over a press once the
// pointer has moved past the drag threshold.
class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  virtual void OnUiBeginDrag(const UiPointerEvent& /*event*/) {}
  virtual void OnUiDrag(const UiPointerEvent& /*event*/) {}
  virtual void OnUiEndDrag(const UiPointerEvent& /*event*/) {}
};

}  // namespace engine
