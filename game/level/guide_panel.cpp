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
}  // namespace

Guide& MakeGuidePanel(engine::Transform& parent, Guide::Type type, const std::string& message,
                      float autoHideAfterTime) {
  engine::RectTransform& holder = engine::Ui::MakeElement(parent, "Guide " + std::string(Guide::TypeName(type)), kPanelSize);
  Guide& guide = holder.gameObject().AddComponent<Guide>();
  guide.type = type;
  guide.autoHideAfterTime = autoHideAfterTime;

  engine::UiImage& panel = engine::Ui::MakePanel(holder.transform(), kPanelSize);
  guide.content = &panel.gameObject();

  engine::RectTransform& textArea = engine::Ui::MakeElement(panel.transform(), "Message", {});
  textArea.Stretch(40, 120, 40, 30);
  engine::Text& text = engine::Ui::MakeLabel(textArea.transform(), message, kMessageSize, engine::UiTheme::kBody);
  text.shrinkToFit = true;
  guide.messageText = &text;

  engine::Button& close = engine::Ui::MakeButton(panel.transform(), "Got it", engine::ButtonStyle::Primary, {260, 92});
  close.GetComponent<engine::RectTransform>()->SetAnchor({0.5f, 0}, {0.5f, 0}, {260, 92});
  close.GetComponent<engine::RectTransform>()->anchoredPosition = {0, 24};
  engine::Ref<Guide> owner = &guide;
  close.onClick.Subscribe([owner] {
    if (Sound::instance) Sound::instance->PlayButton();
    if (owner) owner->Done();
  });

  panel.gameObject().SetActive(false);
  return guide;
}

}  // namespace zindra
