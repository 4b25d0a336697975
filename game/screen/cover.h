#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/screen/camera_listener.h"

namespace engine {
class RectTransform;
}

namespace zindra {

// Bars over the bands of screen outside the guaranteed play area: beside it on screens
// squatter than the design, above and below it on taller ones. Each bar sits at an edge
// of the play area and grows outward; a bar whose band is empty is hidden.
class Cover : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> left, right, above, below;

  void UpdateCover();

  void Start() override;
  void OnDestroy() override;

 private:
  SceneCameraListener listener_;
};

}  // namespace zindra
