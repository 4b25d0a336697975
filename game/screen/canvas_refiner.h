#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/screen/camera_listener.h"

namespace engine {
class RectTransform;
}

namespace zindra {

// Sizes one interface rectangle to the guaranteed play area, or to the whole visible
// screen with isFullScreen; again after every screen-size change and scene load.
class CanvasRefiner : public engine::Component {
 public:
  bool isFullScreen = false;
  // Its own rectangle when left empty.
  engine::Ref<engine::RectTransform> tr;

  void Refine();

  void Start() override;
  void OnDestroy() override;

 private:
  SceneCameraListener listener_;
};

// Sizes several rectangles at once: `canvases` to the play area, `screensizeCanvases`
// to the whole screen.
class RefineCanvas : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RectTransform>> canvases;
  std::vector<engine::Ref<engine::RectTransform>> screensizeCanvases;

  void Refine();

  void Start() override;
  void OnDestroy() override;

 private:
  CameraListener listener_;
};

}  // namespace zindra
