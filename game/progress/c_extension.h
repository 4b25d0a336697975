#pragma once

#include <string_view>

namespace engine {
class GameObject;
class TextRenderer;
class Text;
}  // namespace engine

namespace zindra {

// Writing a label, whichever kind of text the object carries: a world text or an
// interface text.
class CExtension {
 public:
  CExtension() = delete;

  // Nothing when the object has no text component.
  static void SetText(engine::GameObject& object, std::string_view value);
  static void SetText(engine::TextRenderer& text, std::string_view value);
  static void SetText(engine::Text& text, std::string_view value);
};

}  // namespace zindra
