#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_events.h"

namespace zindra {

// Hands the pointer events of its object to whoever subscribed: a press begun on the
// object's collider, its release (wherever the pointer is by then), dragging while it is
// held, and a click from the interface.
class UIEvent : public engine::Component, public engine::UiPressHandler {
 public:
  engine::Event<const engine::UiPointerEvent&> onPointerClick;
  engine::Event<> onMouseDown;
  engine::Event<> onMouseUp;
  engine::Event<> onMouseDrag;

  void OnPointerDown() override { onMouseDown.Invoke(); }
  void OnPointerUp() override { onMouseUp.Invoke(); }
  void OnPointerDrag() override { onMouseDrag.Invoke(); }
  void OnUiClick(const engine::UiPointerEvent& event) override { onPointerClick.Invoke(event); }
};

}  // namespace zindra
