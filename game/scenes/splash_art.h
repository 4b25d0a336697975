#pragma once

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace zindra {

// The splash screen's painting: the garden lake at dusk seen from its shore, the moon
// rising over violet mountains, lanterns along the far bank and their light on the water.
namespace SplashArt {
// The painting's size in design pixels (a little taller than the tallest phone).
inline constexpr engine::Vec2 kSize{800, 1640};
// At half the design resolution.
inline constexpr int kTexelWidth = 400, kTexelHeight = 820;
engine::Image Paint(int texelWidth, int texelHeight);
// The start screen's painting: its key among painted pictures, and the painter.
inline constexpr const char* kPaintKey = "splash";
inline engine::Image PaintForStartScreen() { return Paint(kTexelWidth, kTexelHeight); }
}  // namespace SplashArt

}  // namespace zindra
