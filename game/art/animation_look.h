#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace zindra {

// Shows the picture that goes with the animation playing on track 0 of a skeleton (the
// cat's dizzy face while "Hurt", an open mouth while "Open"), and `rest` for any other.
class AnimationLook : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Sprite rest;
  std::vector<std::pair<std::string, engine::Sprite>> looks;

  void LateUpdate() override;
};

}  // namespace zindra
