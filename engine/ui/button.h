#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// Raises onClick for a press and release on it while it is interactable, and
// onRefusedClick for one while its own flag has it switched off.
class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onRefusedClick;

  // Clicks it from code, as the pointer would (nothing when not interactable).
  void Click() {
    if (IsInteractable()) onClick.Invoke();
  }

 protected:
  void Clicked() override { onClick.Invoke(); }
  void Refused() override { onRefusedClick.Invoke(); }
};

}  // namespace engine
