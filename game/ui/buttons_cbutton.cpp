/*
 * Switches a button's picture, label colour and interactability together; Awake first fills in
 * references the scene left empty.
 */
#include "game/ui/buttons_cbutton.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace zindra {

void CButton::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (!image) image = GetComponent<engine::UiImage>();
  if (!text) text = gameObject().GetComponentInChildren<engine::Text>(true);
}

void CButton::SetActive(bool active) {
  active_ = active;
  if (image) {
    const engine::UiSprite& look = active ? activeSprite : inactiveSprite;
    // A look without a sprite keeps the picture shown before; the label colour and interactability
    // still change.
    if (look) image->sprite = look;
  }
  if (text) text->color = active ? activeTextColor : inactiveTextColor;
  if (button) button->interactable = active;
}

}  // namespace zindra
