/*
 * Submits the sprite as one quad with the component's tint and options, or nothing without a
 * texture.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/sprite_batcher.h"
#include "engine/scene/game_object.h"

namespace engine {

void SpriteRenderer::Submit(SpriteBatcher& batcher) {
  if (!sprite) return;
  batcher.DrawSprite(sprite, Affine2D::Of(transform()), color, sortKey(), {flipX, flipY, blend, shader});
}

}  // namespace engine
