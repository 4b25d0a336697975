#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_theme.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace zindra {

// Pieces the level dialogs' templates are made of. Positions are in design pixels from
// the top centre of the parent element, y growing downward, the way a layout reads.
namespace LevelDialogParts {

// Buttons are never shorter than a thumb needs.
inline constexpr float kButtonHeight = 96;

// A board picture (booster icons, the ruby) for the UI.
engine::UiSprite ArtSprite(const std::string& name);
const engine::UiSprite& Ruby();

// An element of `size` whose centre sits `x` right of the parent's top centre and `y`
// below its top edge.
engine::RectTransform& PlaceTop(engine::Transform& parent, const std::string& name, float x, float y,
                                engine::Vec2 size);
// An empty element stretched over the parent.
engine::RectTransform& Fill(engine::Transform& parent, const std::string& name);

struct LabelLook {
  float size = 32;
  engine::Color colour = engine::UiTheme::kBody;
  bool bold = false;
  engine::TextAlign align = engine::TextAlign::Center;
};
// A one-line label filling `area` (shrinks to fit, never wraps).
engine::Text& AddLabel(engine::RectTransform& area, const std::string& text, const LabelLook& look);
// A wrapping paragraph filling `area`.
engine::Text& AddParagraph(engine::RectTransform& area, const std::string& text, float size);

// A button placed as PlaceTop does, calling `onClick`.
engine::Button& AddButton(engine::Transform& parent, const std::string& label, engine::ButtonStyle style, float x,
                          float y, engine::Vec2 size, std::function<void()> onClick);
// A button whose label sits on the left and whose price (a ruby and the amount) sits on
// the right.
engine::Button& AddPriceButton(engine::Transform& parent, const std::string& label, int price,
                               engine::ButtonStyle style, float x, float y, engine::Vec2 size,
                               std::function<void()> onClick);
// A button showing a ruby and the amount.
engine::Button& AddRubyButton(engine::Transform& parent, int price, engine::ButtonStyle style, float x, float y,
                              engine::Vec2 size, std::function<void()> onClick);
// The round close button at the window's top-right corner.
engine::Button& AddCloseCross(engine::RectTransform& window, std::function<void()> onClick);
// A ruby beside the player's balance, kept up to date.
engine::RectTransform& AddBalance(engine::Transform& parent, float x, float y);
// A soft rounded card behind a row of the dialog.
engine::RectTransform& AddCard(engine::Transform& parent, const std::string& name, float y, engine::Vec2 size);

}  // namespace LevelDialogParts

}  // namespace zindra
