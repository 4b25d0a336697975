#include "game/dialogs/dialog_promote_quit_template.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog_frame.h"
#include "game/dialogs/dialog_promote_quit.h"

namespace zindra {

namespace {

using engine::Vec2;

constexpr Vec2 kWindow{660, 930};
constexpr Vec2 kPictureRoom{500, 250};
constexpr float kFrameBorder = 12;
constexpr float kCaptionTop = 0, kCaptionHeight = 44;
constexpr float kFrameTop = 58;
// The gap over the line is the wider one: a hidden line's place, lifted, is the install
// button's, and the button is taller than the line.
constexpr float kMessageHeight = 84, kGapOverMessage = 40, kGap = 24;
constexpr Vec2 kInstallSize{380, 100};

// An element whose centre sits `y` below the top centre of `parent`.
engine::RectTransform& PlaceTop(engine::Transform& parent, const std::string& name, float y, Vec2 size) {
  engine::RectTransform& rect = engine::Ui::MakeElement(parent, name, size);
  rect.SetAnchor({0.5f, 1}, {0.5f, 0.5f}, size);
  rect.anchoredPosition = {0, -y};
  return rect;
}

engine::UiImage& AddImage(engine::RectTransform& area, const engine::UiSprite& sprite, engine::Color colour) {
  engine::UiImage& image = area.gameObject().AddComponent<engine::UiImage>();
  image.sprite = sprite;
  image.type = sprite.border.empty() ? engine::UiImage::Type::Simple : engine::UiImage::Type::Sliced;
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

void AddCaption(engine::RectTransform& content) {
  engine::RectTransform& area = PlaceTop(content.transform(), "Caption", kCaptionTop + kCaptionHeight / 2,
                                         {content.size().x, kCaptionHeight});
  engine::Text& caption = engine::Ui::MakeLabel(area.transform(), "Have you tried this one from the lake?", 30,
                                                engine::UiTheme::kBody);
  caption.wrap = false;
  caption.shrinkToFit = true;
  caption.minFontSize = 20;
}

// The gold frame with the picture inside; a warm glow behind it lifts it off the panel.
engine::UiImage& AddFeature(engine::RectTransform& content) {
  const Vec2 frameSize = kPictureRoom + Vec2{kFrameBorder * 2, kFrameBorder * 2};
  const float centre = kFrameTop + frameSize.y / 2;
  engine::RectTransform& glow = PlaceTop(content.transform(), "Glow", centre, frameSize + Vec2{120, 110});
  AddImage(glow, engine::UiArt::Glow(), engine::Color::Hex(0xF8AE32, 0.9f));

  engine::RectTransform& frame = PlaceTop(content.transform(), "FeatureFrame", centre, frameSize);
  engine::UiSprite rim = engine::UiArt::CheckBox();
  rim.border = {30, 30, 30, 30};
  AddImage(frame, rim, engine::UiTheme::kGold);

  engine::RectTransform& pictureArea = engine::Ui::MakeElement(frame.transform(), "Feature", kPictureRoom);
  // Dusk until the picture is put in, so the frame never shows a blank.
  engine::UiImage& picture = AddImage(pictureArea, {}, engine::UiTheme::kNight);
  picture.preserveAspect = true;

  // Two lantern sparks on the frame's upper corners.
  for (float side : {-1.0f, 1.0f}) {
    engine::RectTransform& spark = engine::Ui::MakeElement(frame.transform(), "Spark", {54, 54});
    spark.SetAnchor({side < 0 ? 0.0f : 1.0f, 1}, {0.5f, 0.5f}, {54, 54});
    spark.anchoredPosition = {-side * 6, -6};
    AddImage(spark, engine::UiArt::Star(), engine::Color::White());
  }
  return picture;
}

engine::Text& AddMessage(engine::RectTransform& content, float y) {
  engine::RectTransform& panel = PlaceTop(content.transform(), "MessagePanel", y, {360, kMessageHeight});
  engine::UiSprite well = engine::UiArt::CheckBox();
  well.border = {30, 30, 30, 30};
  AddImage(panel, well, engine::Color::White());
  // The line's own element is stretched over the panel, so widening the panel widens it.
  engine::RectTransform& area = engine::Ui::MakeElement(panel.transform(), "PromoteMessage", {});
  area.Stretch();
  engine::Text& text = area.gameObject().AddComponent<engine::Text>();
  text.fontSize = 32;
  text.color = engine::UiTheme::kTitle;
  text.bold = true;
  text.lineSpacing = 1.1f;
  text.shrinkToFit = true;
  text.minFontSize = 20;
  return text;
}

}  // namespace

void BuildPromoteQuit(engine::GameObject& root) {
  PromoteQuitDialog& dialog = root.AddComponent<PromoteQuitDialog>();
  DialogFrame frame = BuildDialogFrame(root, dialog, {kWindow, "Before you go\u2026", ""});
  engine::RectTransform& content = *frame.content;

  dialog.featureRoom = kPictureRoom;
  dialog.featureBorder = kFrameBorder;
  dialog.maxMessageWidth = content.size().x;
  dialog.feature = &AddFeature(content);

  const float frameBottom = kFrameTop + kPictureRoom.y + kFrameBorder * 2;
  const float messageCentre = frameBottom + kGapOverMessage + kMessageHeight / 2;
  dialog.promoteMessage = &AddMessage(content, messageCentre);

  const float installCentre = messageCentre + kMessageHeight / 2 + kGap + kInstallSize.y / 2;
  engine::Button& install =
      engine::Ui::MakeButton(content.transform(), "Install", engine::ButtonStyle::Primary, kInstallSize);
  auto& installRect = *install.GetComponent<engine::RectTransform>();
  installRect.SetAnchor({0.5f, 1}, {0.5f, 0.5f}, kInstallSize);
  installRect.anchoredPosition = {0, -installCentre};
  install.onClick.Subscribe(OnDialog<PromoteQuitDialog>(dialog, &PromoteQuitDialog::OnInstallClick));
  dialog.installBtn = &installRect;

  AddCaption(content);
  // "Stay" on the left, the way the player reads toward the action.
  AddDialogButtons(frame, {{"Stay", engine::ButtonStyle::Secondary, OnDialog<YesNoDialog>(dialog, &YesNoDialog::OnNoClick)},
                           {"Quit", engine::ButtonStyle::Danger, OnDialog<YesNoDialog>(dialog, &YesNoDialog::OnYesClick)}});
}

}  // namespace zindra
