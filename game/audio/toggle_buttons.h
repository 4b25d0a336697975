#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace zindra {

// A two-state button: its image shows `on` or `off`. A click plays the button sound and
// flips the state.
class TButton : public engine::Component {
 public:
  // The clickable control and the picture; those on this object when left empty.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::UiImage> image;
  bool isOn = true;
  engine::UiSprite on;
  engine::UiSprite off;

  void UpdateButtons();

  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void OnButtonClick();

 private:
  engine::Event<>::Token clickToken_ = 0;
};

// Shows and flips the music switch.
class ButtonMusicToggle : public TButton {
 public:
  void Start() override;

 protected:
  void OnButtonClick() override;
};

// Shows and flips the sound switch. Switching sound off mutes the effects source, so the
// click that confirms it is silent.
class ButtonSoundToggle : public TButton {
 public:
  void Start() override;

 protected:
  void OnButtonClick() override;
};

}  // namespace zindra
