/*
 * Builds a complete hint panel in code and returns its Guide, still hidden. The Guide sits on an
 * outer holder, while the visible panel is a child of it that serves as the guide's content.
 * Picture, message and button hang under that child, so switching it shows or hides them together.
 */
#include "game/level/guide_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/audio/sound.h"

namespace zindra {

namespace {
constexpr engine::Vec2 kPanelSize{600, 300};
constexpr float kMessageSize = 34;
// The picture's square at the message's left, and the room the message keeps for it.
constexpr float kPictureBox = 130;
constexpr float kPictureLeft = 36;
constexpr float kTextLeft = 40;
// 36 + 130 + 24 = 190, which leaves a gap of 24 between the picture and the text.
constexpr float kTextLeftBesidePicture = kPictureLeft + kPictureBox + 24;

void AddPicture(engine::Transform& panel, const std::vector<GuidePicture>& pictures) {
  engine::RectTransform& box = engine::Ui::MakeElement(panel, "Picture", {kPictureBox, kPictureBox});
  // Centred on the message's height, which ends where the button's row begins.
  box.SetAnchor({0, 0.5f}, {0, 0.5f}, {kPictureBox, kPictureBox});
  // The message area spans heights 120 to 270 of the 300 high panel; its middle, 195, lies 45
  // above the panel's centre at 150.
  box.anchoredPosition = {kPictureLeft, 45};
  for (const GuidePicture& layer : pictures) {
    engine::UiImage& image = engine::Ui::MakeImage(box.transform(), "Layer", layer.sprite, layer.size);
    image.rectTransform().anchoredPosition = layer.offset;
    image.raycastTarget = false;
  }
}
}  // namespace

Guide& MakeGuidePanel(engine::Transform& parent, Guide::Type type, const std::string& message,
                      float autoHideAfterTime, const std::vector<GuidePicture>& pictures) {
  // The holder stays active while the panel is off, so a search over active objects still finds
  // the hidden guide.
  engine::RectTransform& holder = engine::Ui::MakeElement(parent, "Guide " + std::string(Guide::TypeName(type)), kPanelSize);
  Guide& guide = holder.gameObject().AddComponent<Guide>();
  guide.type = type;
  guide.autoHideAfterTime = autoHideAfterTime;

  engine::UiImage& panel = engine::Ui::MakePanel(holder.transform(), kPanelSize);
  guide.content = &panel.gameObject();

  if (!pictures.empty()) AddPicture(panel.transform(), pictures);
  engine::RectTransform& textArea = engine::Ui::MakeElement(panel.transform(), "Message", {});
  textArea.Stretch(pictures.empty() ? kTextLeft : kTextLeftBesidePicture, 120, 40, 30);
  engine::Text& text = engine::Ui::MakeLabel(textArea.transform(), message, kMessageSize, engine::UiTheme::kBody);
  text.shrinkToFit = true;
  guide.messageText = &text;

  engine::Button& close = engine::Ui::MakeButton(panel.transform(), "Got it", engine::ButtonStyle::Primary, {260, 92});
  close.GetComponent<engine::RectTransform>()->SetAnchor({0.5f, 0}, {0.5f, 0}, {260, 92});
  close.GetComponent<engine::RectTransform>()->anchoredPosition = {0, 24};
  // The click handler keeps a Ref, tested at each click, rather than a bare reference to the
  // guide.
  engine::Ref<Guide> owner = &guide;
  close.onClick.Subscribe([owner] {
    if (Sound::instance) Sound::instance->PlayButton();
    if (owner) owner->Done();
  });

  // Switched off directly, since Done would also store the hint as finished before it was ever
  // shown.
  panel.gameObject().SetActive(false);
  return guide;
}

}  // namespace zindra
