#pragma once

#include <functional>

#include "game/art/paint.h"

// Pieces the bosses are painted with, in unit coordinates.
namespace zindra::art {

// A lit dome of `base` over the shape `sdf` (distance), its normal from a sphere of
// `radius` at `centre`; clear outside the shape.
Color Dome(Vec2 p, float px, const std::function<float(Vec2)>& sdf, Vec2 centre, float radius, Color base,
           float shadow = 0.7f);

// A mischievous eye: white, a bright iris, a pupil, a highlight and a slanted lid.
Color Eye(Vec2 p, float px, Vec2 at, float size, Color iris, float lidSlant, Color lid);

// A grin `width` wide under `at`, with one little fang.
Color Grin(Vec2 p, float px, Vec2 at, float width, Color colour);

}  // namespace zindra::art
