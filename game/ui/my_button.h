#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
}

namespace zindra {

// Base of the game's buttons: on its first frame it hooks OnClick to the clickable
// control on its object. The base click plays the button sound; buttons derived from it
// call it first and then do their own work.
class MyButton : public engine::Component {
 public:
  // The one on this object when left empty.
  engine::Ref<engine::Button> button;

  virtual void OnClick();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Token clickToken_ = 0;
};

}  // namespace zindra
