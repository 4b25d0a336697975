#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}

namespace zindra {

// Shows how many of one booster the player owns, and keeps showing it: every change of
// that count, wherever it was made (a booster button, the shop), is shown at once.
class BoosterNumber : public engine::Component {
 public:
  // 0 rain of bombs, 1 bomb, 2 multicolour, 3 colour, 4 backward.
  int boosterID = 0;
  // The one on this object when left empty.
  engine::Ref<engine::Text> text;

  void Start() override;
  void OnDestroy() override;

 private:
  void Show();

  engine::Event<int>::Token changedToken_ = 0;
};

}  // namespace zindra
