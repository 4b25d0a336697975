#pragma once

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace engine {

// A UTF-8 label laid out in the element's rectangle: aligned left, centre or right and
// top, middle or bottom, wrapped at the rectangle's width, optionally shrunk until it
// fits, with an optional shadow or outline. Labels let the pointer through by default
// (raycastTarget false), so tapping a button's label presses the button and a score
// over the board does not block it.
class Text : public Graphic {
 public:
  enum class Effect { None, Shadow, Outline };

  std::string text;
  float fontSize = 32;  // design pixels, descender to ascender
  bool bold = false;
  // Null draws in DejaVu Sans (bold or regular).
  std::shared_ptr<Font> font;
  TextAlign alignment = TextAlign::Center;
  TextAnchor verticalAlignment = TextAnchor::Middle;
  float lineSpacing = 1;
  bool wrap = true;
  bool shrinkToFit = false;
  float minFontSize = 12;
  Effect effect = Effect::None;
  Color effectColor{0, 0, 0, 0.5f};
  float effectDistance = 2;  // design pixels; a shadow falls down and to the right

  Text() { raycastTarget = false; }

  Font* ResolvedFont() const;
  // The lines and size drawn in a rectangle of the given size.
  struct Fitted {
    std::string lines;
    float fontSize = 0;
  };
  const Fitted& FitTo(Vec2 rectSize);

  void Paint(UiPainter& painter, const Rect& rect) override;

 private:
  struct FitKey {
    std::string text;
    Vec2 size;
    float fontSize = 0, minFontSize = 0, lineSpacing = 0;
    const Font* font = nullptr;
    bool wrap = false, shrink = false;
    bool operator==(const FitKey&) const = default;
  };
  FitKey fitKey_;
  Fitted fitted_;
  bool fitValid_ = false;
};

}  // namespace engine
