#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/screen/camera_listener.h"

namespace zindra {

// Sizes its interface rectangle so a picture of `pictureSize` covers the whole visible
// screen without being distorted: the larger of the two scales wins and the rest is cut
// off at the edges. For backdrops; its rectangle should be centred on the screen.
class FillScreen : public engine::Component {
 public:
  engine::Vec2 pictureSize{720, 1280};

  void Fit();

  void Awake() override { Fit(); }
  void Start() override;
  void OnDestroy() override;

 private:
  CameraListener listener_;
};

// The size that covers `screen` with a picture of `picture`'s shape.
engine::Vec2 CoverSize(engine::Vec2 picture, engine::Vec2 screen);

}  // namespace zindra
