/*
 * Builds the shop window as a tree of UI objects: a balance line, two tab buttons and two tab
 * pages, one with a row per booster and one with two video offers. BuildShop puts the ShopDialog
 * and TabBehaviour on the root first, because the later steps store their labels, rows and pages
 * in those two components. The dialog's Start then works on what was stored here, filling in the
 * owned counts and choosing between the video rows and the note that stands in for them. Clicks
 * run back into the dialog or the tabs.
 */
#include <array>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/art/prop_pictures.h"
#include "game/dialogs/dialog_frame.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/level_dialogs/level_dialog_templates_parts.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/services/rewarded_button.h"
#include "game/ui/tab_behaviour.h"

namespace zindra::LevelDialogTemplates {

namespace {
using engine::ButtonStyle;
using namespace LevelDialogParts;

constexpr engine::Vec2 kWindow{660, 1120};
constexpr float kBodyWidth = 572;
// Tab pages start 180 below the top of the body. The tab buttons, 92 high and centred at 116, end
// at 162, which leaves 18 between them and the page.
constexpr float kTabTop = 180, kTabHeight = 628;
// Five rows take 4 * 124 + 116 = 612 of the page's 628. A sixth would not fit without a smaller
// pitch or a taller page.
constexpr float kRowHeight = 116, kRowPitch = 124;
constexpr engine::Vec2 kIconSize{84, 84};
constexpr engine::Vec2 kBuySize{160, 96};

// By booster id, as art::kBoosterIcons.
constexpr std::array<const char*, ShopDialog::kBoosterCount> kBoosterNames{"Bomb Rain", "Bomb", "Rainbow Ball",
                                                                           "Colour Shot", "Roll Back"};
// AddBoostersTab reads names, icons and pack sizes by the same id, so an icon table of another
// length must stop the build.
static_assert(art::kBoosterIcons.size() == ShopDialog::kBoosterCount);

// A row of a tab: a card with an icon on the left and a name over a detail line.
struct Row {
  engine::RectTransform* card = nullptr;
  engine::Text* detail = nullptr;
};

// Lays out the parts both tabs share and returns the card, so that the caller can add its own
// button and labels to it. `y` is the centre of the card, measured down from the top of the tab.
Row AddRow(engine::Transform& tab, const std::string& name, float y, const engine::UiSprite& icon,
           const std::string& title, const std::string& detail) {
  Row row;
  row.card = &AddCard(tab, name, y, {kBodyWidth, kRowHeight});
  engine::UiImage& picture = engine::Ui::MakeImage(row.card->transform(), "Icon", icon, kIconSize);
  picture.rectTransform().SetAnchor({0, 0.5f}, {0.5f, 0.5f}, kIconSize);
  // The icon spans 20 to 104 from the card's left edge, which leaves 14 before the text at 118.
  picture.rectTransform().anchoredPosition = {62, 2};
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  const float textLeft = 118, textWidth = 250;
  // Areas hang from the card's top left corner with y pointing up, hence the minus sign on `top`.
  // The text ends at 118 + 250 = 368, before the button's left edge at 394.
  auto line = [&](const char* part, float top, float height) -> engine::RectTransform& {
    engine::RectTransform& area = engine::Ui::MakeElement(row.card->transform(), part, {textWidth, height});
    area.SetAnchor({0, 1}, {0, 1}, {textWidth, height});
    area.anchoredPosition = {textLeft, -top};
    return area;
  };
  AddLabel(line("Title", 18, 42), title,
           {.size = 32, .colour = engine::UiTheme::kTitle, .bold = true, .align = engine::TextAlign::Left});
  row.detail = &AddLabel(line("Detail", 62, 34), detail, {.size = 25, .align = engine::TextAlign::Left});
  return row;
}

// The button at a row's right end.
float ButtonX() { return kBodyWidth / 2 - kBuySize.x / 2 - 18; }
float ButtonY() { return kRowHeight / 2 + 2; }

engine::GameObject& AddTabContent(engine::Transform& body, const char* name) {
  return PlaceTop(body, name, 0, kTabTop + kTabHeight / 2, {kBodyWidth, kTabHeight}).gameObject();
}

// Makes one row per booster id, centred at 58, 182, 306, 430 and 554 down the page.
void AddBoostersTab(ShopDialog& dialog, engine::GameObject& tab) {
  for (int id = 0; id < ShopDialog::kBoosterCount; ++id) {
    const int pack = dialog.BOOSTER_NUMBERS[static_cast<size_t>(id)];
    Row row = AddRow(tab.transform(), "Booster " + std::to_string(id), kRowHeight / 2 + kRowPitch * id,
                     ArtSprite(art::ItemPicture(art::kBoosterIcons[static_cast<size_t>(id)])),
                     kBoosterNames[static_cast<size_t>(id)], "+" + std::to_string(pack) + " per pack");
    engine::RectTransform& owned = engine::Ui::MakeElement(row.card->transform(), "Owned", {130, 34});
    owned.SetAnchor({0, 1}, {0, 1}, {130, 34});
    // The count shares the detail line's height and starts 140 into its area, so a detail text
    // wider than that would run into it. It ends at 388, just short of the button.
    owned.anchoredPosition = {258, -62};
    // Stays empty until ShopDialog::Start fills it through ShowOwned.
    dialog.ownedTexts[static_cast<size_t>(id)] = &AddLabel(
        owned, "", {.size = 25, .colour = engine::UiTheme::kGoldDark, .bold = true, .align = engine::TextAlign::Left});
    // The click holds a Ref and tests it, since the button's callback must not reach a dialog that
    // is gone.
    engine::Ref<ShopDialog> ref = &dialog;
    AddRubyButton(row.card->transform(), ShopDialog::BOOSTER_PRICE, ButtonStyle::Primary, ButtonX(), ButtonY(),
                  kBuySize, [ref, id] {
                    if (ref) ref->OnBuyBoosterClick(id);
                  });
  }
}

// The video rows and the locked note share the same stretch of the page: the rows cover 142 to 382
// and the note 212 to 312. They must therefore not show together, which ShopDialog::Start sees to.
void AddRubiesTab(ShopDialog& dialog, engine::GameObject& tab) {
  AddParagraph(PlaceTop(tab.transform(), "Ways", 0, 64, {kBodyWidth - 40, 112}),
               "Collect the gems that big explosions and beaten bosses leave behind to earn more rubies.", 30);
  const std::array<const char*, 2> titles{"Watch a video", "Bonus video"};
  for (size_t i = 0; i < titles.size(); ++i) {
    Row row = AddRow(tab.transform(), "Video " + std::to_string(i + 1), 200 + kRowPitch * static_cast<float>(i), Ruby(),
                     titles[i], "+10 rubies");
    engine::Button& watch = AddButton(row.card->transform(), "Watch", ButtonStyle::Secondary, ButtonX(), ButtonY(),
                                      kBuySize, OnDialog(dialog, &ShopDialog::VideoCoin));
    auto& rewarded = watch.gameObject().AddComponent<RewardedButton>();
    rewarded.button = &watch;
    rewarded.label = watch.gameObject().GetComponentInChildren<engine::Text>(true);
    // Rows start hidden, and Start only switches them on, so a player below the ads level keeps
    // seeing the note instead.
    row.card->gameObject().SetActive(false);
    (i == 0 ? dialog.ads1 : dialog.ads2) = &row.card->gameObject();
    // Under the last offer, so it shows with the offers.
    if (i + 1 == titles.size())
      rewarded.note = &AddLabel(PlaceTop(row.card->transform(), "Video Note", 0, kRowHeight + 34, {kBodyWidth, 36}), "",
                                {.size = 26});
  }
  engine::Text& locked = AddParagraph(PlaceTop(tab.transform(), "Videos Locked", 0, 262, {kBodyWidth - 60, 100}),
                                      "Video offers open once you reach level 5.", 28);
  locked.color = engine::UiTheme::kGoldDark;
  dialog.adsLockedNote = &locked.gameObject();
}
}  // namespace

// Expects a root without these components and leaves the boosters page showing.
void BuildShop(engine::GameObject& root) {
  ShopDialog& dialog = root.AddComponent<ShopDialog>();
  TabBehaviour& tabs = root.AddComponent<TabBehaviour>();
  DialogFrame frame = BuildDialogFrame(root, dialog, {kWindow, "Shop", ""});
  engine::Transform& body = frame.content->transform();

  AddBalance(body, 0, 30);
  const std::array<const char*, 2> names{"Boosters", "Rubies"};
  for (int i = 0; i < 2; ++i) {
    engine::Ref<TabBehaviour> ref = &tabs;
    // Centres at -144 and 144 with a width of 276 leave a gap of 12 between the two buttons.
    engine::Button& button = AddButton(body, names[static_cast<size_t>(i)], ButtonStyle::Primary,
                                       (i == 0 ? -1.0f : 1.0f) * 144, 116, {276, 92}, [ref, i] {
                                         if (ref) ref->SetCurrentTab(i);
                                       });
    tabs.tabButtons.emplace_back(&button.gameObject());
  }
  engine::GameObject& boosters = AddTabContent(body, "Boosters Tab");
  engine::GameObject& rubies = AddTabContent(body, "Rubies Tab");
  rubies.SetActive(false);
  // The order must match tabButtons and ShopDialog's kBoostersTab and kRubiesTab, because pages
  // are picked by index.
  tabs.tabContents = {&boosters, &rubies};
  AddBoostersTab(dialog, boosters);
  AddRubiesTab(dialog, rubies);

  // Close goes through DongShop rather than straight to Close, so that a shop opened from the
  // continue offer can return to it.
  AddDialogButtons(frame, {{"Close", ButtonStyle::Neutral, OnDialog(dialog, &ShopDialog::DongShop)}});
}

}  // namespace zindra::LevelDialogTemplates
