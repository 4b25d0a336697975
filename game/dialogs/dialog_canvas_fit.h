#pragma once

#include "engine/scene/component.h"

namespace zindra {

// Keeps the whole portrait design area of this object's canvas on screen: scaled by
// the width on screens at least as tall as the design shape (phones), by the height on
// wider ones (a desktop window), so a dialog is never cut off.
class DialogCanvasFit : public engine::Component {
 public:
  void Awake() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};

}  // namespace zindra
