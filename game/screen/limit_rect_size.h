#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class RectTransform;
}

namespace zindra {

// Sizes one rectangle every frame between a smallest and a largest design size by the
// screen's shape, as the camera fitting does for the view.
class LimitRectSize : public engine::Component {
 public:
  bool landscape = false;
  // 0 fits by width, anything else by height.
  int matchWidthHeight = 0;
  float minWidth = 720, minHeight = 1280, maxWidth = 720, maxHeight = 1560;
  float aspect = 0, minAspect = 0, maxAspect = 0;
  bool matchWidth = false;
  // The size given last.
  float width = 0, height = 0;
  // Its own rectangle when left empty.
  engine::Ref<engine::RectTransform> rectTransform;

  void Start() override;
  void Update() override;
};

}  // namespace zindra
