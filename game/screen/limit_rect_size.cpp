/*
 * Fits a rectangle to the screen's aspect every frame, holding that aspect within limits worked
 * out from the design sizes. Those limits and matchWidth are set once in Start, so Update does not
 * notice a later change to matchWidthHeight.
 */
#include "game/screen/limit_rect_size.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace zindra {

void LimitRectSize::Start() {
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
  matchWidth = matchWidthHeight == 0;
  if (!landscape) {
    minAspect = minHeight / std::max(minWidth, maxWidth);
    maxAspect = maxHeight / std::min(minWidth, maxWidth);
  } else {
    minAspect = minWidth / std::max(minHeight, maxHeight);
    maxAspect = maxWidth / std::min(minHeight, maxHeight);
  }
}

void LimitRectSize::Update() {
  const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  const float c = landscape ? sw / sh : sh / sw;
  aspect = c;
  // Raising the upper bound keeps it from falling below the lower one, which std::clamp does not
  // allow.
  const float d = std::clamp(c, minAspect, std::max(minAspect, maxAspect));
  float w = 0, h = 0;
  if (!landscape) {
    if (matchWidth) {
      // With the default limits a 3:4 upright screen has c 1.333 against 1.778, so w is 720 * 0.75
      // = 540 and h is 960.
      w = minWidth * (c < minAspect ? c / minAspect : 1);
      h = d * w;
    } else {
      h = minHeight * (c > maxAspect ? maxAspect / c : 1);
      w = h / d;
    }
  } else {
    if (matchWidth) {
      w = minWidth * (c > maxAspect ? maxAspect / c : 1);
      h = w / d;
    } else {
      h = minHeight * (c < minAspect ? c / minAspect : 1);
      w = d * h;
    }
  }
  width = w;
  height = h;
  if (rectTransform) rectTransform->sizeDelta = {w, h};
}

}  // namespace zindra
