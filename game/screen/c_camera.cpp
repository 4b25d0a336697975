/*
 * Turns the screen's shape into a play area and an orthographic size. Awake derives the aspect
 * limits from the design once; UpdateCamera then measures the screen, runs the set-up for the
 * layout and tells the subscribers last, when all sizes are current.
 */
#include "game/screen/c_camera.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/progress/c_utils.h"

namespace zindra {

// Call it before Awake, which derives the aspect limits; copying new sizes later leaves those
// limits as they were.
void CCamera::SetDesign(const CameraDesign& design) {
  landscape = design.landscape;
  minWidth = design.minWidth;
  minHeight = design.minHeight;
  maxWidth = design.maxWidth;
  maxHeight = design.maxHeight;
}

void CCamera::Awake() {
  cam = GetComponent<engine::Camera>();
  matchWidth = minWidth == maxWidth;
  if (!landscape) {
    // For 720 by 1280 to 1560 the limits are 1.78 and 2.17.
    minAspect = minHeight / std::max(minWidth, maxWidth);
    maxAspect = maxHeight / std::min(minWidth, maxWidth);
  } else {
    minAspect = minWidth / std::min(minHeight, maxHeight);
    maxAspect = maxWidth / std::max(minHeight, maxHeight);
  }
  UpdateCamera();
}

void CCamera::Update() {
  if (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight) UpdateCamera();
}

void CCamera::UpdateCamera() {
  screenWidth = engine::Screen::width();
  screenHeight = engine::Screen::height();
  if (!landscape) {
    aspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    SetUpPortrait();
  } else {
    aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    SetUpLandscape();
  }
  const float orthographicSize = cam ? cam->orthographicSize : height;
  // The orthographic size is half the visible height in world units of 100 pixels, hence 200: 6.4
  // gives 1280.
  virtualHeight = orthographicSize * 200;
  virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
  onScreenSizeChanged.Invoke();
}

float CCamera::ClampedAspect() const { return aspect < minAspect ? minAspect : std::min(aspect, maxAspect); }

// A 1080 by 2400 screen has aspect 2.22, clamped to 2.17: the play area is 3.6 by 7.8, and the
// camera's size becomes 8.
void CCamera::SetUpPortrait() {
  const float a = ClampedAspect();
  if (matchWidth) {
    width = minWidth / 200;
    height = a * width;
  } else {
    height = minHeight / 200;
    width = height / a;
  }
  // A screen taller than the largest design shape shows more above and below; the
  // width stays.
  if (cam) cam->orthographicSize = aspect < maxAspect ? height : aspect * width;
}

void CCamera::SetUpLandscape() {
  const float a = ClampedAspect();
  if (matchWidth) {
    width = minWidth / 200;
    height = width / a;
  } else {
    height = minHeight / 200;
    width = a * height;
  }
  if (cam) cam->orthographicSize = aspect < minAspect ? width / aspect : height;
}

void UICamera::Awake() {
  instance = this;
  // Gameplay reads the play area through CUtils (off-screen tests, item drops).
  onScreenSizeChanged.Subscribe([this] { CUtils::SetPlayAreaHalfSize({width, height}); });
  // Comes last because it fits at once, and that first event must find the subscription in place.
  CCamera::Awake();
}

void UICamera::OnDestroy() {
  // Leaves the pointer alone if another camera has already taken over.
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
