#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/screen/camera_listener.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace zindra {

// The play field's edge: a shot that leaves it is removed and its flight ends, so the
// next shot may fire. Balls in a chain or in the shooter that stray outside are left be.
class Bound : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerExit(engine::Collider& other) override;

  // Makes the edge follow the play area, `margin` outside it, from the first frame on and
  // after every re-fit of the screen.
  void FollowPlayArea(float margin);

 private:
  void FitToPlayArea();

  bool followsPlayArea_ = false;
  float margin_ = 0;
  CameraListener screen_;
};

// The field's edge as an object named "Bound": a box trigger of half-size `halfSize`
// around `centre`.
engine::GameObject& CreateBound(engine::Scene& scene, engine::Vec2 halfSize, engine::Vec3 centre = {});

}  // namespace zindra
