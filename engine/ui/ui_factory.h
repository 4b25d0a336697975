#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_theme.h"

namespace engine {

class Button;
class Canvas;
class RectTransform;
class Scene;
class ScrollView;
class Text;
class Toggle;
class Transform;
class UiImage;

// Ready-made UI pieces in the default look, each a child of `parent` centred in it
// unless said otherwise; move and resize them through the RectTransform.
namespace Ui {
// A root object with a canvas of the portrait design size.
Canvas& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0, float matchWidthOrHeight = 0);
// An empty element of the given size.
RectTransform& MakeElement(Transform& parent, const std::string& name, Vec2 size);
UiImage& MakeImage(Transform& parent, const std::string& name, const UiSprite& sprite, Vec2 size);
// Darkens everything below over the whole parent and catches the pointer, so the board
// behind a dialog cannot be touched.
UiImage& MakeDim(Transform& parent, Color colour = UiTheme::kDim);
// A 9-sliced dialog panel whose visible body is `size` (its shadow falls outside).
UiImage& MakePanel(Transform& parent, Vec2 size);
// Text stretched over the parent.
Text& MakeLabel(Transform& parent, const std::string& text, float fontSize, Color colour, bool bold = false);
// A rounded button with a bold label; at least 88 design pixels tall so a thumb finds it.
Button& MakeButton(Transform& parent, const std::string& label, ButtonStyle style = ButtonStyle::Primary,
                   Vec2 size = {320, 100});
// A check box with its label to the right; the whole row takes the press.
Toggle& MakeToggle(Transform& parent, const std::string& label, bool isOn, Vec2 size = {360, 80});
// A masked viewport with a content element of `contentSize` anchored at the start (the
// bottom for vertical scrolling, the left for horizontal).
ScrollView& MakeScrollView(Transform& parent, Vec2 size, Vec2 contentSize, bool vertical = true,
                           bool horizontal = false);
// A track with a fill image (Filled) inside; returns the fill, whose fillAmount shows progress.
UiImage& MakeProgressBar(Transform& parent, Vec2 size, float amount);
}  // namespace Ui

}  // namespace engine
