/*
 * Keeps a list of the enabled cameras and converts between screen pixels and world units. Both
 * conversions work from the camera's position and one scale, the visible height over the screen
 * height, so for the same screen size each undoes the other. The overloads without a size take the
 * current one from Screen.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"

namespace engine {

std::vector<Camera*>& Camera::Live() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera::~Camera() { std::erase(Live(), this); }

void Camera::OnEnable() {
  // The search keeps a camera that is enabled twice from being listed twice.
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void Camera::OnDisable() { std::erase(Live(), this); }

Camera* Camera::main() {
  for (Camera* c : Live())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return Live().empty() ? nullptr : Live().front();
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

ViewRect Camera::ViewRectFor(int screenWidth, int screenHeight) const {
  Vec3 p = transform().position();
  float halfH = orthographicSize;
  // Size 5 on a 1600 x 900 screen gives 5 * 1600 / 900, about 8.89 units to each side.
  float halfW = halfH * static_cast<float>(screenWidth) / static_cast<float>(std::max(screenHeight, 1));
  return {p.x - halfW, p.x + halfW, p.y - halfH, p.y + halfH};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, int screenWidth, int screenHeight) const {
  Vec3 p = transform().position();
  // Size 5 over 1000 rows makes a pixel 0.01 units, so x = 600 on a screen 1000 wide lies 1 unit
  // right of the camera.
  float unitsPerPixel = 2 * orthographicSize / static_cast<float>(std::max(screenHeight, 1));
  return {p.x + (screen.x - screenWidth * 0.5f) * unitsPerPixel, p.y + (screenHeight * 0.5f - screen.y) * unitsPerPixel,
          p.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const {
  Vec3 p = transform().position();
  float pixelsPerUnit = static_cast<float>(std::max(screenHeight, 1)) / (2 * orthographicSize);
  return {screenWidth * 0.5f + (world.x - p.x) * pixelsPerUnit, screenHeight * 0.5f - (world.y - p.y) * pixelsPerUnit,
          world.z - p.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ScreenToWorldPoint(screen, Screen::width(), Screen::height());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreenPoint(world, Screen::width(), Screen::height());
}

}  // namespace engine
