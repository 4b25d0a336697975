#pragma once

#include "engine/render/texture_atlas.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_theme.h"

namespace engine {

// The UI's own pictures, packed into one texture, so a dialog of panels, buttons and stars
// goes out in one batch (text has its own pages). Sizes and sprites are there at once; the
// pixels come from the art cache or are painted in code when the texture is first drawn.
namespace UiArt {
const TextureAtlas& Atlas();
// Fills the atlas in now, from the art cache or painted and kept there.
void FillNow();

// A white patch, for flat colours.
const UiSprite& White();
// 9-sliced, with their drop shadow in the padding.
const UiSprite& Panel();
const UiSprite& DarkPanel();
const UiSprite& Button(ButtonStyle style);
const UiSprite& CheckBox();
const UiSprite& BarTrack();
const UiSprite& BarFill();
// Whole pictures (white ones take a tint).
const UiSprite& Circle();
const UiSprite& Glow();
const UiSprite& Star();
const UiSprite& StarEmpty();
const UiSprite& CheckMark();
}  // namespace UiArt

}  // namespace engine
