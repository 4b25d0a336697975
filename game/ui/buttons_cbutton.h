#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace zindra {

// A button with an active and an inactive look: the picture and the label colour change
// with it, and an inactive one cannot be pressed.
class CButton : public engine::Component {
 public:
  // Those on this object when left empty (the label: the first one below it).
  engine::Ref<engine::Button> button;
  engine::Ref<engine::UiImage> image;
  engine::Ref<engine::Text> text;
  engine::UiSprite activeSprite, inactiveSprite;
  engine::Color activeTextColor = engine::Color::White();
  engine::Color inactiveTextColor{0.75f, 0.75f, 0.78f, 1};

  void SetActive(bool active);
  bool isActive() const { return active_; }

  void Awake() override;

 private:
  bool active_ = true;
};

}  // namespace zindra
