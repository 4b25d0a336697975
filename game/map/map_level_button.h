#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "game/ui/my_button.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace zindra {

// One level's stone on the map. Its level is its place among its siblings. Levels above
// the unlocked one are locked; those below show their best stars; the unlocked level
// itself glows. A click makes it the current level and opens the game through the fade;
// a tap on a locked one shakes it with a thud and says which level opens the way.
class LevelButton : public MyButton {
 public:
  static constexpr int kGameScene = 2;
  static constexpr float kLockedMessageSeconds = 2.0f;

  // The three star marks and their container.
  engine::Ref<engine::GameObject> stars, star1, star2, star3;
  // The glow put on the stone of the unlocked level.
  engine::Template starEffect;
  int level = 0;
  engine::Ref<engine::Text> levelText;

  void Start() override;
  void OnDestroy() override;
  void OnClick() override;

  // The glow, while this is the unlocked level's stone.
  engine::GameObject* effect() const { return effect_.get(); }

 private:
  void OnLockedClick();

  engine::Ref<engine::GameObject> effect_;
  // Where the layout put the stone, which a shake always returns to.
  engine::Vec2 restPlace_{};
  engine::Event<>::Token lockedClickToken_ = 0;
};

}  // namespace zindra
