#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}

namespace zindra {

// The level bar over the board: the level being played and the score as it grows.
class GameHud : public engine::Component {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> scoreText;

  void Start() override;
  void Update() override;

 private:
  int shownScore_ = -1;
};

}  // namespace zindra
