#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it and raises onValueChanged; its checkmark graphic is
// shown only while it is on. In a group, turning one on turns the others off.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> checkmark;
  Ref<ToggleGroup> group;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // For restoring saved settings without running the handlers.
  void SetIsOnWithoutNotify(bool on);

  void Start() override;

 protected:
  void Clicked() override;

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = false;
};

// Keeps at most one of its toggles on; with allowSwitchOff false, clicking the one that is
// on leaves it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  std::vector<Toggle*> Toggles() const;
  // The toggle that is on, or null.
  Toggle* ActiveToggle() const;
};

}  // namespace engine
