#pragma once

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace zindra {

// The painted landscape under the level stones, as one tall picture in the content's
// design pixels (y up from its bottom). From the bottom up, one zone per level range
// (MapZones): a lake at dusk crossed on stepping stones and its shore garden, a garden of
// flower beds and stone lanterns, groves with paper lanterns, a pine wood with fireflies,
// a high meadow of crags, cairns and old snow, and at the top the hills and mountains under
// the evening sky. The light turns from dusk toward night as the levels rise.
struct MapScenery {
  // Around the landscape, where a wide screen sees past its sides; its edges fade to it.
  static constexpr engine::Color kSurround = engine::Color::Hex(0x1b2340);
  static constexpr float kSideFade = 90;

  float contentHeight = 1280;
  // Where the trail ends: the last level's stone.
  float lastStoneY = 230;

  // The part `area` of the landscape (design pixels, (x, y) its bottom-left corner) in a
  // picture of the given size, rows top to bottom.
  engine::Image Paint(const engine::Rect& area, int texelWidth, int texelHeight) const;
  engine::Color At(float x, float y) const;

 private:
  // Everything below the hills: lake, shore, land, trail and what grows along it.
  engine::Color Ground(float x, float y, float nearRidge) const;
};

}  // namespace zindra
