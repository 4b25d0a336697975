#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace zindra {

class BossA1;

// The health display over a configurable boss: the hits it has left as a number and a
// bar, beside a heart whose picture tells the weakening stage reached; its parts hide while
// the boss is beaten. It binds once, on its first frame, to the boss it hangs on (the
// scene's boss when it hangs on none).
class Health : public engine::Component {
 public:
  engine::Ref<engine::TextRenderer> HealthValue;
  engine::Ref<BossA1> bossA1;
  // The heart, and its pictures for stages 2, 3 and 4.
  engine::Ref<engine::SpriteRenderer> health;
  engine::Sprite healthTwoSkin;
  engine::Sprite healthThreeSkin;
  engine::Sprite healthFourSkin;
  // Scaled along x to the share of hits left; its picture's pivot is its left end.
  engine::Ref<engine::GameObject> bar;

  void Start() override;
  void Update() override;
};

}  // namespace zindra
