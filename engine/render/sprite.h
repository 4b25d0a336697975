#pragma once

#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// A picture to put in the world: a texture, the part of it to use, its size in world
// units and its pivot.
struct Sprite {
  std::shared_ptr<Texture> texture;
  // In texture coordinates 0..1, (x, y) the top-left corner, y growing downward as the
  // image's rows do.
  Rect uv{0, 0, 1, 1};
  Vec2 size{1, 1};
  // The point the object's position names, as a fraction of the size from the
  // bottom-left corner: (0.5, 0.5) is the centre.
  Vec2 pivot{0.5f, 0.5f};

  explicit operator bool() const { return texture != nullptr; }

  // The whole texture, `pixelsPerUnit` texels to a world unit.
  static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f}) {
    Sprite s;
    s.size = {texture->width() / pixelsPerUnit, texture->height() / pixelsPerUnit};
    s.texture = std::move(texture);
    s.pivot = pivot;
    return s;
  }
};

}  // namespace engine
