/*
 * Builds the result dialog's element tree and hands its parts to CompleteDialog and ResultStars
 * through their fields. Win and loss content sit in two containers that fill the same body, while
 * the score and the skip offer hang from the body itself. Blocks overlap on purpose, because
 * CompleteDialog::Start later shows just those that fit the result. Clicks reach the dialog
 * through the handlers made by OnDialog.
 */
#include <array>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog_frame.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/level_dialogs/complete_dialog_skip.h"
#include "game/level_dialogs/complete_dialog_stars.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/level_dialogs/level_dialog_templates_parts.h"

namespace zindra::LevelDialogTemplates {

namespace {
using engine::ButtonStyle;
using namespace LevelDialogParts;

constexpr engine::Vec2 kWindow{640, 900};
constexpr float kWideButton = 440;

engine::UiImage& AddPicture(engine::Transform& parent, const char* name, const engine::UiSprite& sprite, float x,
                            float y, float side) {
  engine::RectTransform& rect = PlaceTop(parent, name, x, y, {side, side});
  engine::UiImage& image = rect.gameObject().AddComponent<engine::UiImage>();
  image.sprite = sprite;
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// Three slots, the middle one larger and higher; each an empty star with its earned
// star and a flash of light over it.
void AddStars(CompleteDialog& dialog, engine::Transform& win) {
  // The display and ResultStars share this object. The dialog gets the display to start a clip,
  // and ResultStars gets the same one to hear its events, so both must point at one component.
  engine::RectTransform& row = PlaceTop(win, "Stars", 0, 110, {480, 220});
  engine::SkeletonAnimation& display = row.gameObject().AddComponent<engine::SkeletonAnimation>();
  ResultStars::AddStarAnimations(display);
  ResultStars& stars = row.gameObject().AddComponent<ResultStars>();
  stars.display = &display;
  dialog.TavelStar = &display;

  struct Slot {
    float x, y, side;
  };
  // Centres and sides inside the 480 by 220 row. The outer stars end at 156 - 66 = 90 from the
  // middle and the large one at 88, which leaves 2 pixels between them; the large one spans 8 to
  // 184 downward.
  constexpr std::array<Slot, ResultStars::kStars> kSlots{{{-156, 122, 132}, {0, 96, 176}, {156, 122, 132}}};
  for (size_t i = 0; i < kSlots.size(); ++i) {
    const Slot& slot = kSlots[i];
    engine::UiImage& empty = AddPicture(row.transform(), "Slot", engine::UiArt::StarEmpty(), slot.x, slot.y, slot.side);
    // Flash and star are children of the empty slot, so they share its centre. For the middle slot
    // the light is 176 * 1.9 = 334.4 wide, and ResultStars::Pop scales it from half that size to
    // 1.6 times.
    engine::UiImage& flash =
        engine::Ui::MakeImage(empty.transform(), "Flash", engine::UiArt::Glow(), {slot.side * 1.9f, slot.side * 1.9f});
    flash.color = engine::UiTheme::kGold;
    flash.raycastTarget = false;
    engine::UiImage& star =
        engine::Ui::MakeImage(empty.transform(), "Star", engine::UiArt::Star(), {slot.side, slot.side});
    star.preserveAspect = true;
    star.raycastTarget = false;
    // The index ties the slot to its event: slot 0, the left one, answers "star1", so the stars
    // pop from left to right.
    stars.flashes[i] = &flash;
    stars.stars[i] = &star.gameObject();
  }
}

// The counted score, which pulses once the count is done.
void AddScore(CompleteDialog& dialog, engine::Transform& body) {
  AddLabel(PlaceTop(body, "Score Label", 0, 240, {300, 38}), "SCORE",
           {.size = 28, .colour = engine::UiTheme::kGoldDark, .bold = true});
  // Added to the body, so the score shows for a win and a loss alike. It covers 254 to 338 from
  // the top, below the star row, which ends at 220. The "0" stands until CountScore writes its
  // first number.
  engine::RectTransform& area = PlaceTop(body, "Score", 0, 296, {440, 84});
  engine::Text& score = AddLabel(area, "0", {.size = 72, .colour = engine::UiTheme::kTitle, .bold = true});
  score.effect = engine::Text::Effect::Shadow;
  score.effectColor = engine::Color::Hex(0xB9752E, 0.45f);
  score.effectDistance = 3;
  dialog.scoreText = &score;

  engine::Animator& pulse = area.gameObject().AddComponent<engine::Animator>();
  engine::Motion beat;
  // The beat starts and ends at scale 1, so the number returns to its normal size after swelling
  // to 1.3.
  beat.scale.Add(0, 1).Add(0.35f, 1.3f, engine::KeyEase::OutSine).Add(1, 1, engine::KeyEase::InOutSine);
  pulse.AddState("Pulse", 0.5f, beat);
  // The trigger is the constant CountScore fires, so the score rests until the count is done.
  pulse.AddTransition(pulse.restState(), "Pulse", CompleteDialog::kScoreDoneTrigger);
  dialog.scoreAnim = &pulse;
}

void AddFailNote(engine::Transform& fail) {
  // Uses the reference AddPicture returns to grey out this one star; the empty slots of a win keep
  // their colours.
  AddPicture(fail, "Lost Star", engine::UiArt::StarEmpty(), 0, 74, 128).grayscale = true;
  AddLabel(PlaceTop(fail, "Reason", 0, 176, {520, 44}), "The chain reached the hole.", {.size = 32});
}

// The line, the button with its price and, under it as in the continue offer, the rubies
// the player has to pay with.
void AddSkipOffer(CompleteDialog& dialog, engine::Transform& body) {
  // Spans 350 to 580 in the body and so overlaps the next-level button at 426 to 530. That works
  // because Start shows the offer for a loss and the button's container for a win.
  engine::RectTransform& offer = PlaceTop(body, "Skip Level", 0, 465, {520, 230});
  dialog.SkipLevel = &offer.gameObject();
  // SkipLevelCoin overwrites this line when the payment is refused. The 30 in the text equals
  // SkipOffer::kPrice and has to change along with it.
  dialog.BuyCoin = &AddLabel(PlaceTop(offer.transform(), "Buy Coin", 0, 22, {520, 40}),
                             "Stuck? Skip this level for 30 rubies.", {.size = 28});
  AddPriceButton(offer.transform(), "Skip level", SkipOffer::kPrice, ButtonStyle::Primary, 0, 100, {kWideButton, 100},
                 OnDialog(dialog, &CompleteDialog::SkipLevelCoin));
  AddBalance(offer.transform(), 0, 200);
}
}  // namespace

void BuildComplete(engine::GameObject& root) {
  CompleteDialog& dialog = root.AddComponent<CompleteDialog>();
  // The dialog component must exist before the frame, which is built around it. The title given
  // here is a placeholder until Start sets one with the level number.
  DialogFrame frame = BuildDialogFrame(root, dialog, {kWindow, "Level Complete!", ""});
  engine::Transform& body = frame.content->transform();

  engine::RectTransform& win = Fill(body, "Complete");
  dialog.complete = &win.gameObject();
  AddStars(dialog, win.transform());
  // Shares its place and height with the last-level note below; hasNextLevel decides in Start
  // which of the two is seen.
  dialog.nextLevelButton = &AddButton(win.transform(), "Next level", ButtonStyle::Primary, 0, 478, {kWideButton, 104},
                                      OnDialog(dialog, &CompleteDialog::NextLevelClick))
                                .gameObject();
  engine::RectTransform& lastLevel = PlaceTop(win.transform(), "Last Level", 0, 478, {520, 104});
  AddLabel(lastLevel, "That was the last level, for now.\nMore are on the way!", {.size = 30});
  // Hidden from the start, so the note does not lie over the button before the dialog's first
  // frame.
  lastLevel.gameObject().SetActive(false);
  dialog.lastLevelNote = &lastLevel.gameObject();

  engine::RectTransform& fail = Fill(body, "Fail");
  dialog.fail = &fail.gameObject();
  AddFailNote(fail.transform());

  AddScore(dialog, body);
  AddSkipOffer(dialog, body);

  AddDialogButtons(frame, {{"Map", ButtonStyle::Neutral, OnDialog(dialog, &CompleteDialog::MapClick)},
                           {"Replay", ButtonStyle::Secondary, OnDialog(dialog, &CompleteDialog::ReplayClick)}});
}

}  // namespace zindra::LevelDialogTemplates
