#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace zindra {

// Small looping life for a picture: it steps the object's sprite renderer through
// frames (a creature blinking) and, with a pulse, flickers its size and brightness (a
// fuse spark).
class Flipbook : public engine::Component {
 public:
  struct Frame {
    engine::Sprite sprite;
    float seconds = 0.1f;
  };
  std::vector<Frame> frames;
  // Seconds into the cycle at the start, so copies of one template do not move in step.
  float startOffset = 0;
  float pulseAmount = 0;
  float pulseRate = 0;  // cycles per second

  void Start() override;
  void Update() override;

 private:
  float clock_ = 0;
  engine::Vec3 baseScale_{1, 1, 1};
};

}  // namespace zindra
