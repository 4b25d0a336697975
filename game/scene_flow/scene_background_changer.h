#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace zindra {

// The game scene's backdrop by level: picture i serves from level levelIndexes[i] on.
class BackgroundChanger : public engine::Component {
 public:
  // The one on this object when left empty.
  engine::Ref<engine::SpriteRenderer> image;
  std::vector<engine::Sprite> sprites;
  // Ascending first levels, one per picture.
  std::vector<int> levelIndexes;

  void Start() override;
};

// The largest i whose first level is not above `level`, or 0 when there is none.
int BackgroundIndexFor(const std::vector<int>& levelIndexes, int level);

}  // namespace zindra
