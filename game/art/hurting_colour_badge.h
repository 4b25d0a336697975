#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace zindra {

// Under the seed thrower: a run of three balls of the colour whose runs hurt it, so the
// player sees what to explode. It takes the colour from the level on its first frame.
class HurtingColourBadge : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> bodies;
  std::vector<engine::Ref<engine::SpriteRenderer>> symbols;

  void Start() override;
};

// The badge, built on `badge`.
void AddHurtingColourBadge(engine::GameObject& badge);

}  // namespace zindra
