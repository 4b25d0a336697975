#pragma once

#include "engine/render/image.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_theme.h"

namespace engine {

// The UI's pictures, painted in code at two texels per design pixel. Each returns the
// picture with the 9-slice border and padding that go with it (in texels and design
// pixels respectively, as UiSprite holds them).
namespace UiArtPaint {
inline constexpr float kTexelsPerPixel = 2;

struct Painted {
  Image image;
  SliceBorder border;
  SliceBorder padding;
};

// A rounded dialog panel: cream body, gold rim, soft violet drop shadow.
Painted Panel();
// The same shape in deep night colours, for bars over the board.
Painted DarkPanel();
// A rounded button face on a darker lip, with a glossy top and a soft shadow.
Painted Button(const ButtonColours& colours);
Painted Circle();
// A soft round glow, white, fading to nothing at the edge.
Painted Glow();
Painted Star();
Painted StarEmpty();
Painted CheckBox();
Painted CheckMark();
// A rounded bar (pill) for progress: the dark track and the bright fill.
Painted BarTrack();
Painted BarFill();
}  // namespace UiArtPaint

}  // namespace engine
