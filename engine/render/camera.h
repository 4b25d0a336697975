#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/scene/component.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's x-y position. Screen
// points are in pixels, y down from the top-left corner; world y grows upward. A screen
// point's z is a distance in front of the camera, as the world point's z minus the
// camera's.
class Camera : public Component {
 public:
  // Half the visible height in world units; the visible width follows the aspect.
  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x1d2f3a);

  ~Camera() override;
  // The enabled camera tagged "MainCamera", else the first enabled one; null if none.
  static Camera* main();

  float aspect() const;
  ViewRect ViewRectFor(int screenWidth, int screenHeight) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen, int screenWidth, int screenHeight) const;
  Vec3 WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Camera*>& Live();
};

}  // namespace engine
