/*
 * Writes a string into whichever text an object carries: the GameObject overload looks up both
 * kinds of text component and hands each one it finds to the matching overload, which stores its
 * own copy.
 */
#include "game/progress/c_extension.h"

#include <string>

#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace zindra {

void CExtension::SetText(engine::GameObject& object, std::string_view value) {
  if (auto* world = object.GetComponent<engine::TextRenderer>()) SetText(*world, value);
  if (auto* label = object.GetComponent<engine::Text>()) SetText(*label, value);
}

void CExtension::SetText(engine::TextRenderer& text, std::string_view value) { text.text = std::string(value); }

void CExtension::SetText(engine::Text& text, std::string_view value) { text.text = std::string(value); }

}  // namespace zindra
