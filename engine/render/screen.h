#pragma once

#include "engine/core/event.h"

namespace engine {

// The drawing surface in pixels, y growing downward from the top-left corner. The
// platform keeps it up to date; without a window it stays at the portrait design size,
// so screen-to-world works the same in headless runs.
class Screen {
 public:
  static constexpr int kDesignWidth = 720, kDesignHeight = 1280;

  static int width() { return width_; }
  static int height() { return height_; }
  // Sizes below one pixel are taken as one. Fires sizeChanged when the size changes.
  static void SetSize(int width, int height);
  // (width, height) after a change, for screen-fitting code.
  static Event<int, int>& sizeChanged() { return sizeChanged_; }

 private:
  static inline int width_ = kDesignWidth, height_ = kDesignHeight;
  static inline Event<int, int> sizeChanged_;
};

}  // namespace engine
