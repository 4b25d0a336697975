#pragma once

#include <functional>

#include "game/art/paint.h"
#include "game/art/picture_set.h"

// The parts the bosses' faces and bodies are painted from, shared by every boss picture.

namespace zindra::art {

// A boss picture's pixels, and the world size it shows at (the painted size, 1.8 units).
inline constexpr int kBossPixels = 224;
inline constexpr float kBossWorld = 1.8f;

// A lit dome of `base` over the shape `sdf` (distance), its normal from a sphere of
// `radius` at `centre`; clear outside the shape.
Color Dome(Vec2 p, float px, const std::function<float(Vec2)>& sdf, Vec2 centre, float radius, Color base,
           float shadow = 0.7f);
// A mischievous eye: white, a bright iris, a pupil, a highlight and a slanted lid.
Color Eye(Vec2 p, float px, Vec2 at, float size, Color iris, float lidSlant, Color lid);
Color Grin(Vec2 p, float px, Vec2 at, float width, Color colour);

// A boss-sized square picture painted by `paint(unit point, pixel size)`.
Painter PaintBoss(std::function<Color(Vec2, float)> paint);

}  // namespace zindra::art
