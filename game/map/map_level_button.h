#pragma once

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
// itself glows. A click makes it the current level and opens the game through the fade.
class LevelButton : public MyButton {
 public:
  static constexpr int kGameScene = 2;

  // The three star marks and their container.
  engine::Ref<engine::GameObject> stars, star1, star2, star3;
  // The glow put on the stone of the unlocked level.
  engine::Template starEffect;
  int level = 0;
  engine::Ref<engine::Text> levelText;

  void Start() override;
  void OnClick() override;

  // The glow, while this is the unlocked level's stone.
  engine::GameObject* effect() const { return effect_.get(); }

 private:
  engine::Ref<engine::GameObject> effect_;
};

}  // namespace zindra
