#pragma once

#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite at its object's transform (position, rotation, scale, parents included).
class SpriteRenderer : public RendererComponent {
 public:
  Sprite sprite;
  // Multiplies the sprite's colours; its alpha fades the sprite.
  Color color = Color::White();
  bool flipX = false, flipY = false;
  BlendMode blend = BlendMode::Alpha;
  ShaderKind shader = ShaderKind::Sprite;

  void Submit(SpriteBatcher& batcher) override;
};

}  // namespace engine
