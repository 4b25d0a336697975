/*
 * Derives the canvas blend from the fitted camera, at creation, at start and after each size
 * change the camera reports.
 */
#include "game/screen/camera_canvas.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game/screen/c_camera.h"

namespace zindra {

// Solves for the blend on a log scale. For a 1200 by 1600 screen, a 720 by 1280 reference and 960
// by 1280 visible, the wanted scale 1.25 equals the height scale, giving 1.
float CanvasMatchFor(engine::Vec2 screen, engine::Vec2 reference, engine::Vec2 visible) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0 || visible.y <= 0) return 0;
  const float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
  if (std::fabs(byHeight - byWidth) < 1e-6f) return 0;
  const float wanted = std::log2(screen.y / visible.y);
  return engine::Mathf::Clamp01((wanted - byWidth) / (byHeight - byWidth));
}

void CameraCanvas::Awake() { Fit(); }

void CameraCanvas::Start() {
  // Fits again because the camera may not have existed yet during Awake.
  Fit();
  listener_.Listen([this] { Fit(); });
}

void CameraCanvas::OnDestroy() { listener_.Stop(); }

void CameraCanvas::Fit() {
  auto* canvas = GetComponent<engine::Canvas>();
  const UICamera* camera = UICamera::instance;
  if (!canvas || !camera || camera->virtualHeight <= 0) return;
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  canvas->matchWidthOrHeight =
      CanvasMatchFor(screen, canvas->referenceResolution, {camera->virtualWidth, camera->virtualHeight});
}

}  // namespace zindra
