#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

namespace zindra {

// A second camera that keeps the orthographic size of another (an effects or overlay
// camera following the fitted one).
class CopyCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> target;
  bool copySize = true;
  engine::Ref<engine::Camera> cam;

  void Start() override;
  void Update() override;
};

}  // namespace zindra
