/*
 * Both setters and clicks end in Apply, which updates the checkmark, stores the state, switches
 * off the group's other toggles and then raises the event. A group keeps no list: it searches its
 * scene on each call.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Start() {
  Selectable::Start();
  if (Graphic* g = checkmark.get()) g->SetEnabled(isOn_);
}

void Toggle::Clicked() {
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Apply(bool on, bool notify) {
  // Set before the early return, so an unchanged state still corrects the graphic.
  if (Graphic* g = checkmark.get()) g->SetEnabled(on);
  if (on == isOn_) return;
  isOn_ = on;
  if (on && group)
    for (Toggle* other : group->Toggles())
      if (other != this && other->isOn()) other->Apply(false, notify);
  if (notify) onValueChanged.Invoke(on);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : gameObject().scene().FindObjectsOfType<Toggle>())
    if (t->group == this) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->isOn()) return t;
  return nullptr;
}

}  // namespace engine
