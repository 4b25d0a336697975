/*
 * Writes the string, and later the alpha, into each text renderer of the object's tree, looked up
 * anew on every call. `text` has to be set before Start copies it.
 */
#include "game/level/bonus_text.h"

#include "engine/engine.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"

namespace zindra {

void BonusText::Start() {
  for (engine::TextRenderer* mesh : gameObject().GetComponentsInChildren<engine::TextRenderer>(true)) mesh->text = text;
}

void BonusText::OnUpdate(float value) {
  for (engine::TextRenderer* mesh : gameObject().GetComponentsInChildren<engine::TextRenderer>(true))
    mesh->color.a = value;
}

void BonusText::OnAnimationComplete() { engine::Destroy(gameObject()); }

}  // namespace zindra
