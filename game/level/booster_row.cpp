/*
 * Builds the booster buttons under one "Boosters" element at the bottom centre of the screen. For
 * each id, AddBoosterRow makes the icon button, places it and adds its FooterBooster, then
 * AddBadge hangs the count on it and links the number display to the booster. The id picks the
 * picture, the spot and the count alike, so art::kBoosterIcons and kSpots must keep the same order
 * as the booster ids.
 */
#include "game/level/booster_row.h"

#include <array>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/art/prop_pictures.h"
#include "game/level/booster_number.h"
#include "game/level/footer_booster.h"
#include "game/level_dialogs/level_dialog_templates_parts.h"
#include "game/scenes/scene_kit.h"

namespace zindra {

namespace {

// Neighbours in kSpots stand 96 apart, as at -296 and -200, so buttons of 92 leave a gap of 4. The
// inner edge of the left group, -200 + 46 = -154, stays outside the 135 of the cannon's sweep.
constexpr float kButtonSize = 92;
constexpr float kBadgeSize = 44;

// By booster id (the icons are art::kBoosterIcons): each button's centre from the bottom
// centre of the screen, in design pixels. The cannon's sweep spans about 135 pixels around
// its centre, 160 above the bottom edge of the play area.
constexpr std::array<engine::Vec2, art::kBoosterIcons.size()> kSpots{{
    {-248, 162},
    {-296, 60},
    {-200, 60},
    {200, 60},
    {296, 60},
}};

void AddBadge(engine::Button& button, int boosterID, FooterBooster& booster) {
  engine::UiImage& badge =
      engine::Ui::MakeImage(button.transform(), "Count", engine::UiArt::Circle(), {kBadgeSize, kBadgeSize});
  // Centred on the button's top right corner, then moved 14 left and 12 down. With a radius of 22
  // the badge reaches 8 past the right edge and 10 above the top.
  badge.rectTransform().SetAnchor({1, 1}, {0.5f, 0.5f}, {kBadgeSize, kBadgeSize});
  badge.rectTransform().anchoredPosition = {-14, -12};
  badge.color = engine::UiTheme::kNightDeep;
  // The badge covers part of the button, so its images let the pointer through to the button
  // beneath.
  badge.raycastTarget = false;
  // At 38 against the badge's 44, it leaves a ring 3 pixels wide of the badge's dark colour around
  // it.
  engine::UiImage& rim = engine::Ui::MakeImage(badge.transform(), "Rim", engine::UiArt::Circle(),
                                               {kBadgeSize - 6, kBadgeSize - 6});
  rim.color = engine::UiTheme::kGoldDark;
  rim.raycastTarget = false;
  engine::RectTransform& area = engine::Ui::MakeElement(badge.transform(), "Number", {kBadgeSize, kBadgeSize});
  // Made empty, as BoosterNumber fills in the count when it starts.
  engine::Text& number = SceneKit::MakeTitle(area.transform(), "", 26, engine::UiTheme::kCream);
  BoosterNumber& display = number.gameObject().AddComponent<BoosterNumber>();
  // Set before BoosterNumber starts, since its first count and its filter on change events both
  // use this id.
  display.boosterID = boosterID;
  display.text = &number;
  booster.boosterNumber = &display;
}

}  // namespace

void AddBoosterRow(engine::Transform& screen) {
  engine::RectTransform& row = engine::Ui::MakeElement(screen, "Boosters", {0, 0});
  // The row has no size, so its children's anchors all fall on this one point and kSpots can count
  // from the bottom centre of the screen.
  row.SetAnchor({0.5f, 0}, {0.5f, 0}, {0, 0});
  for (int id = 0; id < static_cast<int>(kSpots.size()); ++id) {
    const art::ItemIcon picture = art::kBoosterIcons[static_cast<size_t>(id)];
    engine::Button& button =
        SceneKit::MakeIconButton(row.transform(), "Footer Booster " + std::to_string(id),
                                 LevelDialogParts::ArtSprite(art::ItemPicture(picture)), engine::ButtonStyle::Neutral,
                                 kButtonSize);
    auto& rect = *button.GetComponent<engine::RectTransform>();
    rect.SetAnchor({0.5f, 0}, {0.5f, 0.5f}, {kButtonSize, kButtonSize});
    rect.anchoredPosition = kSpots[static_cast<size_t>(id)];
    // The pictures are round tokens already; they fill most of the face.
    if (engine::Transform* icon = button.transform().Find("Icon"))
      if (auto* iconRect = icon->gameObject().GetComponent<engine::RectTransform>())
        iconRect->sizeDelta = {kButtonSize * 0.74f, kButtonSize * 0.74f};
    FooterBooster& booster = button.gameObject().AddComponent<FooterBooster>();
    booster.boosterID = id;
    AddBadge(button, id, booster);
  }
}

}  // namespace zindra
