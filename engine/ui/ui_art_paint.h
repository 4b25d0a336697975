#pragma once

#include <cstdint>
#include <functional>

#include "engine/render/image.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_theme.h"

namespace engine {

// The UI's pictures, painted in code at two texels per design pixel. Each is a recipe: the
// picture's size with the 9-slice border and padding that go with it (in texels and design
// pixels respectively, as UiSprite holds them), known at once, and the painting, done only
// when something is drawn.
namespace UiArtPaint {
inline constexpr float kTexelsPerPixel = 2;

// The version of these pictures in the art cache (engine/storage/art_cache.h). Raise it
// whenever any of them paints differently, or players go on seeing the pictures they kept;
// tests/engine/ui_art_test.cpp pins the pixels of every version and fails until it is.
inline constexpr uint32_t kVersion = 1;

struct Recipe {
  int width = 0, height = 0;
  SliceBorder border;
  SliceBorder padding;
  // Paints exactly width x height texels; safe on any thread.
  std::function<Image()> paint;
};

// A rounded dialog panel: cream body, gold rim, soft violet drop shadow.
Recipe Panel();
// The same shape in deep night colours, for bars over the board.
Recipe DarkPanel();
// A rounded button face on a darker lip, with a glossy top and a soft shadow.
Recipe Button(const ButtonColours& colours);
Recipe Circle();
// A soft round glow, white, fading to nothing at the edge.
Recipe Glow();
Recipe Star();
Recipe StarEmpty();
Recipe CheckBox();
Recipe CheckMark();
// A rounded bar (pill) for progress: the dark track and the bright fill.
Recipe BarTrack();
Recipe BarFill();
}  // namespace UiArtPaint

}  // namespace engine
