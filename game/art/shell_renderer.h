#pragma once

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class SkeletonAnimation;
}

namespace zindra {

// Draws the number ball: the pearly inside with its digit (the renderer's own sprite and
// `digit`), under a scallop lid hinged at the bottom. The lid folds back as the object's
// skeleton plays "open" and closes with "close"; the skeleton's frame channel carries how
// far open it is, 0 to kOpenFrames.
class ShellRenderer : public engine::SpriteRenderer {
 public:
  static constexpr int kOpenFrames = 10;

  engine::Sprite digit;
  engine::Sprite lid;

  // 0 closed .. 1 open.
  float openness() const;
  void Submit(engine::SpriteBatcher& batcher) override;
};

// Registers the shell's "open" and "close" animations (and "idle", closed) on a skeleton.
void AddShellAnimations(engine::SkeletonAnimation& skeleton);

}  // namespace zindra
