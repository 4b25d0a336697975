#pragma once

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace engine {

// The pressable part of buttons and toggles: the interactable flag, and the looks. While
// held it shrinks a little and its graphic darkens; when it cannot be used its graphic
// turns grey. A click counts only when both press and release land on it; one on a
// control switched off by its own flag (not by a group above) is refused instead, so a
// locked control can still say why nothing happens.
class Selectable : public Component, public UiPressHandler {
 public:
  bool interactable = true;
  // The graphic that shows the state; the one on this object when left empty.
  Ref<Graphic> targetGraphic;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  Color disabledTint{0.9f, 0.9f, 0.9f, 0.8f};
  float pressedScale = 0.94f;

  // Its own flag and that of every canvas group above.
  bool IsInteractable() const;
  // Those of every canvas group above.
  bool GroupsAllowInteraction() const;
  bool isPressed() const { return pressed_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OnUiPointerDown(const UiPointerEvent& event) override;
  void OnUiPointerUp(const UiPointerEvent& event) override;
  void OnUiClick(const UiPointerEvent& event) override;
  void OnUiPressCancelled() override;

 protected:
  virtual void Clicked() = 0;
  virtual void Refused() {}

 private:
  void RefreshLook(float deltaTime);
  bool pressed_ = false;
};

}  // namespace engine
