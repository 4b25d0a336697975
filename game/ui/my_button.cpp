/*
 * Connects a clickable control to the virtual OnClick from Start until OnDestroy.
 */
#include "game/ui/my_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/audio/sound.h"

namespace zindra {

void MyButton::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (!button) return;
  // The handler holds a Ref and checks it, so it does nothing once this button is gone.
  engine::Ref<MyButton> self = this;
  clickToken_ = button->onClick.Subscribe([self] {
    if (self) self->OnClick();
  });
}

void MyButton::OnDestroy() {
  // A token of 0 means nothing was subscribed.
  if (button && clickToken_) button->onClick.Unsubscribe(clickToken_);
  clickToken_ = 0;
}

void MyButton::OnClick() {
  if (Sound::instance) Sound::instance->PlayButton();
}

}  // namespace zindra
