/*
 * Copies the fitted camera's sizes into interface rectangles, at start and on each change.
 * CanvasRefiner also follows scene loads, while RefineCanvas stays with the camera it found at its
 * start.
 */
#include "game/screen/canvas_refiner.h"

#include "engine/ui/rect_transform.h"
#include "game/screen/c_camera.h"

namespace zindra {

namespace {

// The camera's sizes are halves in world units, so 3.6 becomes 720 pixels.
engine::Vec2 PlayAreaSize(const UICamera& camera) { return {camera.width * 200, camera.height * 200}; }
engine::Vec2 ScreenSize(const UICamera& camera) { return {camera.virtualWidth, camera.virtualHeight}; }

}  // namespace

void CanvasRefiner::Start() {
  if (!tr) tr = GetComponent<engine::RectTransform>();
  Refine();
  listener_.Listen([this] { Refine(); });
}

void CanvasRefiner::OnDestroy() { listener_.Stop(); }

void CanvasRefiner::Refine() {
  const UICamera* camera = UICamera::instance;
  // Without a camera the rectangle keeps its size until a later call.
  if (!camera || !tr) return;
  tr->sizeDelta = isFullScreen ? ScreenSize(*camera) : PlayAreaSize(*camera);
}

void RefineCanvas::Start() {
  Refine();
  listener_.Listen([this] { Refine(); });
}

void RefineCanvas::OnDestroy() { listener_.Stop(); }

void RefineCanvas::Refine() {
  const UICamera* camera = UICamera::instance;
  if (!camera) return;
  for (auto& rect : canvases)
    if (rect) rect->sizeDelta = PlayAreaSize(*camera);
  for (auto& rect : screensizeCanvases)
    if (rect) rect->sizeDelta = ScreenSize(*camera);
}

}  // namespace zindra
