#pragma once

#include "engine/scene/component.h"
#include "game/screen/camera_listener.h"

namespace zindra {

// Keeps a screen canvas in step with the fitted camera: one canvas pixel is one design
// pixel of the camera (a hundredth of a world unit), so the canvas spans the whole
// visible area, virtualWidth by virtualHeight, and interface laid out in design pixels
// lines up with the world the camera shows. It does so by choosing the canvas's blend
// between matching the reference width and height. On the canvas's object.
class CameraCanvas : public engine::Component {
 public:
  void Fit();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  CameraListener listener_;
};

// The canvas blend (0 by width .. 1 by height) that scales a `reference`-sized design to
// `visible` design pixels on a screen of `screen` pixels; 0 when either way gives the same.
float CanvasMatchFor(engine::Vec2 screen, engine::Vec2 reference, engine::Vec2 visible);

}  // namespace zindra
