#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/ball_types.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace zindra {

// The booster icon riding on a colour-changing ball: it sits where the ball is every
// frame and goes when the ball goes.
class BoosterFollower : public engine::Component {
 public:
  // By booster: 0 rain of bombs, 1 bomb, 2 multicolour, 3 colour, 4 backward.
  std::vector<engine::Sprite> sprite;
  engine::Ref<engine::SpriteRenderer> image;
  // The ball's object.
  engine::Ref<engine::GameObject> target;

  // Follows `targetBall`, showing the icon of `ballBoosterType`; a kind without an icon
  // (DestroyBossProtector) keeps the template's picture.
  void Init(engine::Transform& targetBall, BallBoosterType ballBoosterType);

  void Update() override;

 private:
  static int IconIndex(BallBoosterType type);
};

}  // namespace zindra
