/*
 * Small builders that the level dialogs' templates combine into their layouts. PlaceTop turns
 * top-down design positions into anchored ones, and the labels, balance and cards are laid out on
 * elements it makes or on stretched ones. AddButton does the same conversion for buttons, and the
 * two ruby buttons start from it and then make room beside the label. The builders return what
 * they made, so a caller can store it in a dialog's field or adjust it further.
 */
#include "game/level_dialogs/level_dialog_templates_parts.h"

#include <algorithm>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/art/game_art.h"
#include "game/art/prop_pictures.h"
#include "game/progress/currency_ballance.h"

namespace zindra::LevelDialogParts {

namespace {
constexpr float kPriceWidth = 128;
constexpr float kCrossSize = 88;
}  // namespace

engine::UiSprite ArtSprite(const std::string& name) {
  engine::UiSprite sprite;
  sprite.sprite = GameArt::Get().Sprite(name);
  return sprite;
}

// Looked up on the first call and kept for the rest of the run, so the returned reference stays
// valid. The art must be available by that first call.
const engine::UiSprite& Ruby() {
  static const engine::UiSprite ruby = ArtSprite(art::kGemPicture);
  return ruby;
}

engine::RectTransform& PlaceTop(engine::Transform& parent, const std::string& name, float x, float y,
                                engine::Vec2 size) {
  engine::RectTransform& rect = engine::Ui::MakeElement(parent, name, size);
  // Anchored to the parent's top centre with the pivot in the element's middle, so x and y give
  // its centre. Heights grow upward in the anchored position, hence the minus: y 296 with height
  // 84 covers 254 to 338 below the top edge.
  rect.SetAnchor({0.5f, 1}, {0.5f, 0.5f}, size);
  rect.anchoredPosition = {x, -y};
  return rect;
}

engine::RectTransform& Fill(engine::Transform& parent, const std::string& name) {
  engine::RectTransform& rect = engine::Ui::MakeElement(parent, name, {});
  rect.Stretch();
  return rect;
}

engine::Text& AddLabel(engine::RectTransform& area, const std::string& text, const LabelLook& look) {
  engine::Text& label = area.gameObject().AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = look.size;
  label.color = look.colour;
  label.bold = look.bold;
  label.alignment = look.align;
  label.wrap = false;
  label.shrinkToFit = true;
  // The text may shrink to 60 percent of its size and no further: 72 goes down to 43.2.
  label.minFontSize = look.size * 0.6f;
  return label;
}

engine::Text& AddParagraph(engine::RectTransform& area, const std::string& text, float size) {
  engine::Text& paragraph = area.gameObject().AddComponent<engine::Text>();
  paragraph.text = text;
  paragraph.fontSize = size;
  paragraph.color = engine::UiTheme::kBody;
  paragraph.lineSpacing = 1.15f;
  paragraph.shrinkToFit = true;
  // A paragraph can also wrap, so it shrinks less than a label: size 32 stops at 22.4.
  paragraph.minFontSize = size * 0.7f;
  return paragraph;
}

engine::Button& AddButton(engine::Transform& parent, const std::string& label, engine::ButtonStyle style, float x,
                          float y, engine::Vec2 size, std::function<void()> onClick) {
  // Raised before the button is made, so the button and its anchored rectangle get the same
  // height. A height of 60 becomes 96, while 100 stays; y remains the centre, so the extra height
  // spreads both ways.
  size.y = std::max(size.y, kButtonHeight);
  engine::Button& button = engine::Ui::MakeButton(parent, label, style, size);
  auto& rect = *button.GetComponent<engine::RectTransform>();
  rect.SetAnchor({0.5f, 1}, {0.5f, 0.5f}, size);
  rect.anchoredPosition = {x, -y};
  // An empty function is not subscribed, since calling one would throw.
  if (onClick) button.onClick.Subscribe(std::move(onClick));
  return button;
}

engine::Button& AddPriceButton(engine::Transform& parent, const std::string& label, int price,
                               engine::ButtonStyle style, float x, float y, engine::Vec2 size,
                               std::function<void()> onClick) {
  engine::Button& button = AddButton(parent, label, style, x, y, size, std::move(onClick));
  // Keeps the right kPriceWidth pixels free of label text; the price pill goes there.
  if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true))
    text->rectTransform().Stretch(20, 6, kPriceWidth, 0);

  // A darker pill on the right of the face holding the ruby and the amount.
  engine::RectTransform& priceArea = engine::Ui::MakeElement(button.transform(), "Price", {});
  // Tied to the button's right edge over its full height, so the size is relative: 30 less than
  // the button's height and 128 - 14 = 114 wide. Set in by 14, the pill ends exactly where the
  // label's area does, and on a button 100 high it is 70 high.
  priceArea.anchorMin = {1, 0};
  priceArea.anchorMax = {1, 1};
  priceArea.pivot = {1, 0.5f};
  priceArea.sizeDelta = {kPriceWidth - 14, -30};
  priceArea.anchoredPosition = {-14, 5};
  engine::UiImage& pill = priceArea.gameObject().AddComponent<engine::UiImage>();
  pill.sprite = engine::UiArt::BarTrack();
  pill.type = engine::UiImage::Type::Sliced;
  pill.color = {1, 1, 1, 0.55f};
  // The pill and the ruby ignore the pointer, so a press on the price still counts as a press on
  // the button.
  pill.raycastTarget = false;

  engine::UiImage& ruby = engine::Ui::MakeImage(priceArea.transform(), "Ruby", Ruby(), {40, 40});
  ruby.rectTransform().SetAnchor({0, 0.5f}, {0, 0.5f}, {40, 40});
  ruby.rectTransform().anchoredPosition = {10, 0};
  ruby.preserveAspect = true;
  ruby.raycastTarget = false;
  engine::RectTransform& amountArea = engine::Ui::MakeElement(priceArea.transform(), "Amount", {});
  // Leaves 114 - 48 - 8 = 58 pixels for the amount beside the ruby; a longer number shrinks to
  // fit.
  amountArea.Stretch(48, 0, 8, 0);
  engine::Text& amount =
      AddLabel(amountArea, std::to_string(price), {.size = 36, .colour = engine::UiTheme::kLabel, .bold = true});
  amount.effect = engine::Text::Effect::Shadow;
  amount.effectColor = engine::UiTheme::kLabelShadow;
  return button;
}

engine::Button& AddRubyButton(engine::Transform& parent, int price, engine::ButtonStyle style, float x, float y,
                              engine::Vec2 size, std::function<void()> onClick) {
  // The price is the button's own label here, so no second text is needed; the label is then
  // pushed in from the left to make room for the ruby.
  engine::Button& button = AddButton(parent, std::to_string(price), style, x, y, size, std::move(onClick));
  if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true))
    text->rectTransform().Stretch(60, 6, 16, 0);
  engine::UiImage& ruby = engine::Ui::MakeImage(button.transform(), "Ruby", Ruby(), {48, 48});
  ruby.rectTransform().SetAnchor({0, 0.5f}, {0, 0.5f}, {48, 48});
  ruby.rectTransform().anchoredPosition = {18, 5};
  ruby.preserveAspect = true;
  ruby.raycastTarget = false;
  return button;
}

engine::Button& AddCloseCross(engine::RectTransform& window, std::function<void()> onClick) {
  engine::Button& cross =
      engine::Ui::MakeButton(window.transform(), "\u00D7", engine::ButtonStyle::Danger, {kCrossSize, kCrossSize});
  auto& rect = *cross.GetComponent<engine::RectTransform>();
  rect.SetAnchor({1, 1}, {0.5f, 0.5f}, {kCrossSize, kCrossSize});
  // Measured from the top-right corner to the cross's centre: half of 88 plus 16 is 60 inward on
  // both axes, which leaves a 16 pixel margin to the window's edges.
  rect.anchoredPosition = {-kCrossSize / 2 - 16, -kCrossSize / 2 - 16};
  if (auto* text = cross.gameObject().GetComponentInChildren<engine::Text>(true)) text->fontSize = 58;
  if (onClick) cross.onClick.Subscribe(std::move(onClick));
  return cross;
}

engine::RectTransform& AddBalance(engine::Transform& parent, float x, float y) {
  engine::RectTransform& chip = PlaceTop(parent, "Balance", x, y, {210, 60});
  engine::UiImage& back = chip.gameObject().AddComponent<engine::UiImage>();
  back.sprite = engine::UiArt::BarTrack();
  back.type = engine::UiImage::Type::Sliced;
  back.raycastTarget = false;
  engine::UiImage& ruby = engine::Ui::MakeImage(chip.transform(), "Ruby", Ruby(), {50, 50});
  ruby.rectTransform().SetAnchor({0, 0.5f}, {0, 0.5f}, {50, 50});
  ruby.rectTransform().anchoredPosition = {12, 1};
  ruby.preserveAspect = true;
  ruby.raycastTarget = false;
  engine::RectTransform& amountArea = engine::Ui::MakeElement(chip.transform(), "Amount", {});
  amountArea.Stretch(66, 0, 18, 0);
  // Starts empty. CurrencyBallance goes on the same object after the text, and it supplies the
  // number.
  AddLabel(amountArea, "", {.size = 36, .colour = engine::UiTheme::kGold, .bold = true});
  amountArea.gameObject().AddComponent<CurrencyBallance>();
  return chip;
}

engine::RectTransform& AddCard(engine::Transform& parent, const std::string& name, float y, engine::Vec2 size) {
  engine::RectTransform& card = PlaceTop(parent, name, 0, y, size);
  engine::UiImage& back = card.gameObject().AddComponent<engine::UiImage>();
  // The sunk-in check box, sliced: a cream well with a gold rim.
  back.sprite = engine::UiArt::CheckBox();
  // Set on this image's own copy of the sprite, so other users of the check box art keep their
  // border. The 30 pixel corners hold their shape while the middle stretches to the card's size.
  back.sprite.border = {30, 30, 30, 30};
  back.type = engine::UiImage::Type::Sliced;
  back.raycastTarget = false;
  return card;
}

}  // namespace zindra::LevelDialogParts
