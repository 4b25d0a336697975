#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace zindra::art {

// Backdrops of the play field, seen from above: the garden by the lake at dusk, and higher
// up the pine wood and the mountain tarn at night.
// Close to one texel per screen pixel of a 720 x 1280 screen.
inline constexpr int kBackgroundPixelWidth = 720, kBackgroundPixelHeight = 1264;
inline constexpr engine::Vec2 kBackgroundWorldSize{8.2f, 14.4f};

// The template names levels use for them ("quad" in a level file), one per level range
// in the ranges' order: the lake, the meadow, the lanterns, the pine wood, the tarn.
const std::vector<std::string>& BackgroundNames();
// Empty for an unknown name.
engine::Image PaintBackground(const std::string& name);

}  // namespace zindra::art
