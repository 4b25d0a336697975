#pragma once

#include "engine/render/sprite.h"

namespace engine {

// Texels at each edge of a picture that keep their size when it is stretched (9-slice).
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A picture for the UI: the region of a texture, how many texels make one design pixel,
// its 9-slice border, and its padding: how far (in design pixels) its visible body sits
// inside its edges, the room a drop shadow takes. An image draws its picture that much
// beyond its rectangle, so the body fills the rectangle and the shadow falls outside.
struct UiSprite {
  Sprite sprite;
  SliceBorder border;
  SliceBorder padding;
  float pixelsPerUnit = 1;

  explicit operator bool() const { return sprite.texture != nullptr; }
  // Texels of the region.
  Vec2 pixelSize() const {
    return sprite.texture ? Vec2{sprite.uv.width * sprite.texture->width(), sprite.uv.height * sprite.texture->height()}
                          : Vec2{};
  }
  // Natural size in design pixels.
  Vec2 size() const { return pixelSize() / pixelsPerUnit; }
};

}  // namespace engine
