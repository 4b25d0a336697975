/*
 * Keeps a control's pressed state and shows it through its graphic's tint and its element's visual
 * scale. Pointer handlers change pressed_ and call RefreshLook with zero time, which switches the
 * colours at once; Update then eases the scale. The look is worked out afresh every frame, so
 * changes to the flag or to a group above show without notification.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// How quickly the pressed scale is reached: most of the way in about 0.05 s.
constexpr float kScaleRate = 30;
}  // namespace

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(); }

bool Selectable::GroupsAllowInteraction() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    GameObject& object = t->gameObject();
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
    // Groups on the canvas's own object still count; those further up do not.
    if (object.GetComponent<Canvas>()) break;
  }
  return true;
}

void Selectable::Start() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  RefreshLook(0);
}

void Selectable::Update() { RefreshLook(Time::unscaledDeltaTime); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (auto* rt = GetComponent<RectTransform>()) rt->visualScale = 1;
  if (Graphic* g = targetGraphic.get()) {
    g->stateTint = Color::White();
    g->grayscale = false;
  }
}

void Selectable::OnUiPointerDown(const UiPointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshLook(0);
}

void Selectable::OnUiPointerUp(const UiPointerEvent&) {
  pressed_ = false;
  RefreshLook(0);
}

void Selectable::OnUiPressCancelled() {
  pressed_ = false;
  RefreshLook(0);
}

void Selectable::OnUiClick(const UiPointerEvent&) {
  // A group that blocks interaction swallows the click silently, without even Refused.
  if (!GroupsAllowInteraction()) return;
  if (interactable)
    Clicked();
  else
    Refused();
}

void Selectable::RefreshLook(float deltaTime) {
  const bool usable = IsInteractable();
  // A control disabled while held drops its press, and does not look pressed when enabled again.
  if (!usable) pressed_ = false;
  if (Graphic* g = targetGraphic.get()) {
    g->stateTint = !usable ? disabledTint : pressed_ ? pressedTint : Color::White();
    g->grayscale = !usable;
  }
  if (auto* rt = GetComponent<RectTransform>()) {
    float target = pressed_ ? pressedScale : 1;
    // Zero time gives a step of 0. At 1/60 s the step is about 0.39, taking the scale from 1 to
    // about 0.976 on its way to 0.94.
    float step = 1 - std::exp(-kScaleRate * deltaTime);
    rt->visualScale += (target - rt->visualScale) * step;
    if (std::fabs(rt->visualScale - target) < 1e-3f) rt->visualScale = target;
  }
}

}  // namespace engine
