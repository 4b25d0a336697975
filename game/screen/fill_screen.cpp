/*
 * Sizes a backdrop to cover the camera's virtual screen, once in Awake, again in Start and then
 * whenever listener_ calls back, until OnDestroy stops it.
 */
#include "game/screen/fill_screen.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/screen/c_camera.h"

namespace zindra {

engine::Vec2 CoverSize(engine::Vec2 picture, engine::Vec2 screen) {
  if (picture.x <= 0 || picture.y <= 0) return screen;
  // A 720 by 1280 picture on a 720 by 1560 screen scales by 1.21875, giving 877.5 by 1560.
  const float scale = std::max(screen.x / picture.x, screen.y / picture.y);
  return picture * scale;
}

void FillScreen::Start() {
  Fit();
  listener_.Listen([this] { Fit(); });
}

void FillScreen::OnDestroy() { listener_.Stop(); }

void FillScreen::Fit() {
  const UICamera* camera = UICamera::instance;
  auto* rect = GetComponent<engine::RectTransform>();
  if (!camera || !rect) return;
  rect->sizeDelta = CoverSize(pictureSize, {camera->virtualWidth, camera->virtualHeight});
}

}  // namespace zindra
