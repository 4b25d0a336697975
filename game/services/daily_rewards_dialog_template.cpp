#include "game/services/daily_rewards_dialog_template.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog_frame.h"
#include "game/level_dialogs/level_dialog_templates_parts.h"
#include "game/services/daily_rewards_dialog.h"
#include "game/services/timed_rewards.h"

namespace zindra {

namespace {
using engine::ButtonStyle;
using namespace LevelDialogParts;

constexpr engine::Vec2 kWindow{660, 980};
constexpr float kBodyWidth = 572;
constexpr engine::Vec2 kCardSize{128, 176};
constexpr float kCardPitch = 142, kRowPitch = 192;

// Four days on the first row and three on the second, each row centred.
engine::Vec2 CardPlace(int day) {
  const int row = day < 4 ? 0 : 1;
  const int column = row == 0 ? day : day - 4;
  const int inRow = row == 0 ? 4 : 3;
  return {(static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * kCardPitch,
          kCardSize.y / 2 + 8 + kRowPitch * static_cast<float>(row)};
}

void AddDay(DailyRewardsDialog& dialog, engine::Transform& body, int day) {
  const engine::Vec2 at = CardPlace(day);
  engine::RectTransform& slot = PlaceTop(body, "Day " + std::to_string(day + 1), at.x, at.y, kCardSize);
  // Today's claimable card stands in a gold frame.
  engine::UiImage& glow =
      engine::Ui::MakeImage(slot.transform(), "Today", engine::UiArt::CheckBox(), {kCardSize.x + 20, kCardSize.y + 20});
  glow.sprite.border = {30, 30, 30, 30};
  glow.type = engine::UiImage::Type::Sliced;
  glow.color = engine::UiTheme::kGoldDark;
  glow.raycastTarget = false;
  engine::RectTransform& card = AddCard(slot.transform(), "Card", kCardSize.y / 2, kCardSize);
  AddLabel(PlaceTop(card.transform(), "Name", 0, 30, {112, 36}), "Day " + std::to_string(day + 1),
           {.size = 26, .colour = engine::UiTheme::kTitle, .bold = true});
  engine::UiImage& ruby = engine::Ui::MakeImage(card.transform(), "Ruby", Ruby(), {60, 60});
  ruby.rectTransform().anchoredPosition = {0, 2};
  ruby.preserveAspect = true;
  ruby.raycastTarget = false;
  AddLabel(PlaceTop(card.transform(), "Amount", 0, 144, {112, 38}),
           "+" + std::to_string(DailyRewards::GetReward(day).amount),
           {.size = 30, .colour = engine::UiTheme::kGoldDark, .bold = true});
  engine::UiImage& tick = engine::Ui::MakeImage(card.transform(), "Claimed", engine::UiArt::CheckMark(), {58, 58});
  tick.rectTransform().anchoredPosition = {32, -14};
  tick.color = engine::UiTheme::kCheck;
  tick.raycastTarget = false;
  dialog.days[static_cast<size_t>(day)] = {&glow, &tick.gameObject()};
}

void AddTimedPrize(DailyRewardsDialog& dialog, engine::Transform& body, float y) {
  engine::RectTransform& card = AddCard(body, "Timed Prize", y, {kBodyWidth, 128});
  engine::UiImage& star = engine::Ui::MakeImage(card.transform(), "Icon", engine::UiArt::Star(), {76, 76});
  star.rectTransform().SetAnchor({0, 0.5f}, {0.5f, 0.5f}, {76, 76});
  star.rectTransform().anchoredPosition = {60, 2};
  star.raycastTarget = false;
  auto line = [&](const char* name, float top, float height) -> engine::RectTransform& {
    engine::RectTransform& area = engine::Ui::MakeElement(card.transform(), name, {250, height});
    area.SetAnchor({0, 1}, {0, 1}, {250, height});
    area.anchoredPosition = {112, -top};
    return area;
  };
  AddLabel(line("Title", 20, 42), "Lucky star",
           {.size = 32, .colour = engine::UiTheme::kTitle, .bold = true, .align = engine::TextAlign::Left});
  dialog.timedText = &AddLabel(line("Countdown", 66, 36), "", {.size = 25, .align = engine::TextAlign::Left});
  dialog.timedButton = &AddButton(card.transform(), "Open", ButtonStyle::Secondary, kBodyWidth / 2 - 98, 64,
                                  {160, kButtonHeight}, OnDialog(dialog, &DailyRewardsDialog::OnTimedClick));
}
}  // namespace

void BuildDailyRewardsDialog(engine::GameObject& root) {
  DailyRewardsDialog& dialog = root.AddComponent<DailyRewardsDialog>();
  DialogFrame frame = BuildDialogFrame(root, dialog, {kWindow, "Daily Prizes", ""});
  engine::Transform& body = frame.content->transform();
  for (int day = 0; day < DailyRewards::kDays; ++day) AddDay(dialog, body, day);
  const float claimY = kCardSize.y + kRowPitch + 80;
  dialog.claimButton = &AddButton(body, "Claim today's prize", ButtonStyle::Primary, 0, claimY, {400, kButtonHeight},
                                  OnDialog(dialog, &DailyRewardsDialog::OnClaimClick));
  AddTimedPrize(dialog, body, claimY + 140);
  AddDialogButtons(frame, {{"Close", ButtonStyle::Neutral, OnDialog<Dialog>(dialog, &Dialog::Close)}});
}

}  // namespace zindra
