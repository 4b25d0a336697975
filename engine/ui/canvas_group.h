#pragma once

#include "engine/scene/component.h"

namespace engine {

// Settings for a whole subtree of UI: its alpha multiplies every graphic below (a dialog
// fades in by tweening it); without interactable no button or toggle below reacts; without
// blocksRaycasts the pointer goes through the subtree as if it were not there.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
