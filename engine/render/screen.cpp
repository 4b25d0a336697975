/*
 * Keeps the surface size at 1x1 or more and announces real changes.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Raised after both fields are stored, so handlers reading width() see the new size.
  sizeChanged_.Invoke(width, height);
}

}  // namespace engine
