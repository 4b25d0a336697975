#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}

namespace zindra {

// The level bar over the board: the level being played and the score as it grows. Bonus
// flights aim at the score shown here.
class GameHud : public engine::Component {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> scoreText;

  // Hangs the ruby counter under the bar.
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Puts the scene's score flight target on the score. The bar keeps its place over the
  // play area, which keeps its place in the world, so once is enough.
  void PlaceScoreTarget();

  int shownScore_ = -1;
};

}  // namespace zindra
