#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace zindra::art {

// Backdrops of the play field: the garden by the lake at dusk, seen from above.
// Close to one texel per screen pixel of a 720 x 1280 screen.
inline constexpr int kBackgroundPixelWidth = 720, kBackgroundPixelHeight = 1264;
inline constexpr engine::Vec2 kBackgroundWorldSize{8.2f, 14.4f};

// The template names levels use for them ("quad" in a level file).
const std::vector<std::string>& BackgroundNames();
// Empty for an unknown name.
engine::Image PaintBackground(const std::string& name);

}  // namespace zindra::art
