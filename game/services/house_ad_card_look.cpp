#include "game/services/house_ad_card_look.h"

#include <algorithm>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/art/background_pictures.h"
#include "game/art/game_art.h"
#include "game/progress/c_utils.h"
#include "game/progress/promote.h"
#include "game/screen/fill_screen.h"
#include "game/services/house_ad_showcase.h"

namespace zindra {

namespace {

using engine::Color;
using engine::Vec2;
namespace Theme = engine::UiTheme;

constexpr float kEdge = 24;
constexpr float kTopBand = 180;
constexpr Vec2 kPanelSize{660, 450};
constexpr Vec2 kCrossSize{84, 84};
constexpr Vec2 kCountdownSize{300, 84};
constexpr Vec2 kFinishSize{340, 92};
// The lake at dusk under lanterns: the garden at its warmest.
constexpr const char* kBackdrop = "Background_Lanterns";
constexpr const char* kTagline = "Twelve bosses wait by the lantern lake";
constexpr const char* kFeatures = "Free to play, a prize every day";

engine::RectTransform& Corner(engine::RectTransform& rect, Vec2 corner, Vec2 offset) {
  rect.SetAnchor(corner, corner, rect.sizeDelta);
  rect.anchoredPosition = offset;
  return rect;
}

engine::Text& Label(engine::Transform& parent, const std::string& text, float size, Color colour, bool bold) {
  engine::Text& label = engine::Ui::MakeLabel(parent, text, size, colour, bold);
  label.effect = engine::Text::Effect::Shadow;
  label.effectColor = Theme::kLabelShadow;
  label.effectDistance = size * 0.05f;
  return label;
}

// A line of text in a strip of the panel, `fromTop` design pixels under its top edge.
engine::Text& Line(engine::RectTransform& panel, const std::string& text, float size, float height, float fromTop,
                   Color colour, bool bold) {
  engine::RectTransform& strip = engine::Ui::MakeElement(panel.transform(), "Line", {kPanelSize.x - 60, height});
  strip.SetAnchor({0.5f, 1}, {0.5f, 1}, strip.sizeDelta);
  strip.anchoredPosition = {0, -fromTop};
  engine::Text& label = Label(strip.transform(), text, size, colour, bold);
  label.shrinkToFit = true;
  return label;
}

void AddBlocker(engine::GameObject& root) {
  engine::RectTransform& rect = engine::Ui::MakeElement(root.transform(), "Blocker", {});
  // Past every edge, so no screen shape shows a sliver of the game behind.
  rect.Stretch(-60, -60, -60, -60);
  auto& blocker = rect.gameObject().AddComponent<engine::UiImage>();
  blocker.color = Theme::kNightDeep;
}

engine::RectTransform& AddBackdrop(engine::GameObject& root, bool dimmed) {
  engine::RectTransform& rect = engine::Ui::MakeElement(root.transform(), "Backdrop", {});
  auto& picture = rect.gameObject().AddComponent<engine::UiImage>();
  picture.sprite.sprite = GameArt::Background(kBackdrop);
  picture.raycastTarget = false;
  if (dimmed) {
    engine::UiImage& dim = engine::Ui::MakeDim(rect.transform(), Color::Hex(0x120a24, 0.7f));
    dim.raycastTarget = false;
  }
  return rect;
}

engine::Button& AddCross(engine::GameObject& root) {
  engine::RectTransform& face = engine::Ui::MakeElement(root.transform(), "Close", kCrossSize);
  Corner(face, {1, 1}, {-kEdge, -kEdge});
  face.pivot = {1, 1};
  auto& disc = face.gameObject().AddComponent<engine::UiImage>();
  disc.sprite = engine::UiArt::Circle();
  disc.color = Color::Hex(0x1c1533, 0.82f);
  for (float angle : {45.0f, -45.0f}) {
    engine::UiImage& bar = engine::Ui::MakeImage(face.transform(), "Bar", engine::UiArt::White(), {40, 7});
    bar.color = Theme::kCream;
    bar.raycastTarget = false;
    bar.transform().SetLocalRotation(angle);
  }
  return face.gameObject().AddComponent<engine::Button>();
}

void AddBadge(engine::GameObject& root) {
  engine::UiImage& pill = engine::Ui::MakeImage(root.transform(), "AdBadge", engine::UiArt::DarkPanel(), {78, 48});
  Corner(pill.rectTransform(), {0, 1}, {kEdge, -kEdge - 18});
  pill.rectTransform().pivot = {0, 1};
  pill.raycastTarget = false;
  engine::Text& word = engine::Ui::MakeLabel(pill.transform(), "Ad", 28, Theme::kGold, true);
  word.wrap = false;
}

void AddCountdown(engine::GameObject& root, HouseAdCardLook& look) {
  engine::UiImage& pill =
      engine::Ui::MakeImage(root.transform(), "Countdown", engine::UiArt::DarkPanel(), kCountdownSize);
  Corner(pill.rectTransform(), {1, 1}, {-kEdge - kCrossSize.x - 16, -kEdge});
  pill.rectTransform().pivot = {1, 1};
  pill.raycastTarget = false;
  engine::RectTransform& words = engine::Ui::MakeElement(pill.transform(), "Words", {kCountdownSize.x, 50});
  words.SetAnchor({0.5f, 1}, {0.5f, 1}, words.sizeDelta);
  words.anchoredPosition = {0, -6};
  look.countdown = &engine::Ui::MakeLabel(words.transform(), "", 32, Theme::kCream, true);
  engine::UiImage& fill = engine::Ui::MakeProgressBar(pill.transform(), {kCountdownSize.x - 56, 14}, 1);
  fill.transform().parent()->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0, -22};
  fill.raycastTarget = false;
  look.countdownFill = &fill;
  look.countdownPill = &pill.gameObject();

  engine::RectTransform& note = engine::Ui::MakeElement(root.transform(), "Note", {520, 44});
  Corner(note, {1, 1}, {-kEdge, -kEdge - kCrossSize.y - 14});
  note.pivot = {1, 1};
  engine::Text& line = Label(note.transform(), "", 26, Theme::kCreamShade, false);
  line.alignment = engine::TextAlign::Right;
  line.wrap = false;
  look.note = &line;
}

void AddFinish(engine::GameObject& root, const std::string& label, HouseAdCardLook& look) {
  engine::Button& finish = engine::Ui::MakeButton(root.transform(), label, engine::ButtonStyle::Secondary, kFinishSize);
  auto& rect = *finish.GetComponent<engine::RectTransform>();
  Corner(rect, {1, 1}, {-kEdge - kCrossSize.x - 16, -kEdge + 4});
  rect.pivot = {1, 1};
  finish.gameObject().SetActive(false);
  look.finish = &finish;
}

engine::Button& AddAction(engine::RectTransform& panel, const std::string& label) {
  engine::Button& action = engine::Ui::MakeButton(panel.transform(), label, engine::ButtonStyle::Primary, {380, 116});
  auto& rect = *action.GetComponent<engine::RectTransform>();
  rect.SetAnchor({0.5f, 0}, {0.5f, 0}, rect.sizeDelta);
  rect.anchoredPosition = {0, 42};
  return action;
}

// What the game offers, on a gold-edged ribbon: facts, not a rating nobody gave.
void AddFeatures(engine::RectTransform& panel) {
  engine::RectTransform& row = engine::Ui::MakeElement(panel.transform(), "Features", {560, 52});
  row.SetAnchor({0.5f, 1}, {0.5f, 1}, row.sizeDelta);
  row.anchoredPosition = {0, -228};
  for (float side : {-1.0f, 1.0f}) {
    engine::UiImage& star = engine::Ui::MakeImage(row.transform(), "Star", engine::UiArt::Star(), {36, 36});
    star.rectTransform().anchoredPosition = {side * 262, 0};
    star.raycastTarget = false;
  }
  engine::RectTransform& words = engine::Ui::MakeElement(row.transform(), "Words", {420, 52});
  Label(words.transform(), kFeatures, 30, Theme::kGold, true).wrap = false;
}

engine::RectTransform& AddPanel(engine::GameObject& root) {
  engine::UiImage& panel = engine::Ui::MakeImage(root.transform(), "Panel", engine::UiArt::DarkPanel(), kPanelSize);
  panel.color = Color::Hex(0xffffff, 0.92f);
  panel.raycastTarget = false;
  return panel.rectTransform();
}

void BuildShowcase(engine::RectTransform& stage, engine::RectTransform& panel, HouseAdCardLook& look) {
  engine::RectTransform& box = engine::Ui::MakeElement(stage.transform(), "Showcase", {});
  box.gameObject().AddComponent<HouseAdShowcase>();
  engine::Text& title = Line(panel, "Zindra", 112, 130, 18, Theme::kCream, true);
  title.effect = engine::Text::Effect::Outline;
  title.effectColor = Color::Hex(0x5b2d3c, 0.85f);
  title.effectDistance = 5;
  Line(panel, kTagline, 32, 48, 160, Theme::kCreamShade, false);
  AddFeatures(panel);
  look.action = &AddAction(panel, "Play");
}

void BuildPromotion(engine::RectTransform& stage, engine::RectTransform& panel, const Promote& promotion,
                    const std::shared_ptr<engine::Texture>& texture, HouseAdCardLook& look) {
  // Lantern light behind the frame lifts the picture off the dimmed garden.
  engine::UiImage& glow = engine::Ui::MakeImage(stage.transform(), "Glow", engine::UiArt::Glow(), {600, 600});
  glow.color = Color::Hex(0xffc46b, 0.8f);
  glow.raycastTarget = false;
  engine::RectTransform& frame = engine::Ui::MakePanel(stage.transform(), {600, 600}).rectTransform();
  frame.gameObject().SetName("Frame");
  frame.GetComponent<engine::UiImage>()->raycastTarget = false;
  engine::RectTransform& inside = engine::Ui::MakeElement(frame.transform(), "Picture", {});
  inside.Stretch(18, 18, 18, 18);
  auto& picture = inside.gameObject().AddComponent<engine::UiImage>();
  picture.sprite.sprite = CUtils::CreateSprite(texture, texture->width(), texture->height());
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  auto& fit = stage.gameObject().AddComponent<HouseAdPictureFit>();
  fit.frame = &frame;
  fit.glow = &glow.rectTransform();
  fit.pictureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};

  engine::Text& message = Line(panel, promotion.message, 38, 200, 40, Theme::kCream, true);
  message.wrap = true;
  look.action = &AddAction(panel, "Install");
}

}  // namespace

HouseAdCardLook BuildHouseAdCardLook(engine::GameObject& root, const HouseAdCardContent& content) {
  HouseAdCardLook look;
  look.showsPromotion = content.promotion && content.promotionPicture;
  AddBlocker(root);
  engine::RectTransform& backdrop = AddBackdrop(root, look.showsPromotion);
  engine::RectTransform& stage = engine::Ui::MakeElement(root.transform(), "Stage", {});
  engine::RectTransform& panel = AddPanel(root);
  if (look.showsPromotion) {
    BuildPromotion(stage, panel, *content.promotion, content.promotionPicture, look);
  } else {
    BuildShowcase(stage, panel, look);
  }
  AddBadge(root);
  AddCountdown(root, look);
  AddFinish(root, content.finishLabel, look);
  look.close = &AddCross(root);

  auto& layout = root.AddComponent<HouseAdCardLayout>();
  layout.backdrop = &backdrop;
  layout.stage = &stage;
  layout.panel = &panel;
  return look;
}

void HouseAdCardLayout::Place() {
  auto* canvas = GetComponent<engine::Canvas>();
  if (!canvas || !stage || !panel || !backdrop) return;
  const Vec2 screen = canvas->size();
  backdrop->SetAnchor({0.5f, 0.5f}, CoverSize({art::kBackgroundPixelWidth, art::kBackgroundPixelHeight}, screen));
  if (screen.x < screen.y * 1.1f) {
    panel->SetAnchor({0.5f, 0}, {0.5f, 0}, kPanelSize);
    panel->anchoredPosition = {0, kEdge + 16};
    stage->Stretch(0, kPanelSize.y + kEdge + 40, 0, kTopBand);
  } else {
    panel->SetAnchor({1, 0.5f}, {1, 0.5f}, kPanelSize);
    panel->anchoredPosition = {-kEdge * 3, -kTopBand / 4};
    stage->Stretch(kEdge, kEdge * 2, kPanelSize.x + kEdge * 5, kTopBand);
  }
}

void HouseAdPictureFit::Update() {
  auto* stage = GetComponent<engine::RectTransform>();
  if (!stage || !frame || pictureSize.x <= 0 || pictureSize.y <= 0) return;
  const Vec2 room = stage->size() - Vec2{110, 60};
  const float scale = std::max(0.0f, std::min(room.x / pictureSize.x, room.y / pictureSize.y));
  frame->sizeDelta = pictureSize * scale + Vec2{36, 36};
  if (glow) glow->sizeDelta = frame->sizeDelta * 1.35f;
}

}  // namespace zindra
