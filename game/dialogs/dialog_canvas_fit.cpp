/*
 * Chooses the canvas's scaling side by comparing screen and design aspect ratios.
 */
#include "game/dialogs/dialog_canvas_fit.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace zindra {

void DialogCanvasFit::Fit() {
  auto* canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;
  const float screenAspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float designAspect = canvas->referenceResolution.x / canvas->referenceResolution.y;
  // A 1080 by 1920 design is 0.5625; a 1920 by 1080 screen, 1.78, gives 1, height.
  canvas->matchWidthOrHeight = screenAspect > designAspect ? 1.0f : 0.0f;
}

}  // namespace zindra
