/*
 * Builds the pause dialog and the continue offer. Both add their dialog component first, let
 * BuildDialogFrame make the window around it, and then place controls in the frame's content by
 * distance from its top. Buttons call the dialog's methods through OnDialog, so these builders
 * hold layout and wiring while the dialogs decide what a press does. The vertical positions are
 * worked out by hand, so moving one control means checking its neighbours.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/dialogs/dialog_frame.h"
#include "game/level_dialogs/complete_dialog_skip.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/level_dialogs/level_dialog_templates_parts.h"
#include "game/level_dialogs/pause_dialog.h"
#include "game/level_dialogs/video_back.h"
#include "game/services/rewarded_button.h"

namespace zindra::LevelDialogTemplates {

namespace {
using engine::ButtonStyle;
using namespace LevelDialogParts;

// The frame's message, moved to the top `height` pixels of the body so controls fit
// under it.
void MessageOnTop(const DialogFrame& frame, float height) {
  // The message takes over the body's side and top offsets. Anchors are set first, because offsets
  // are measured from them. With both vertical anchors at the top, a body top of -120 and a height
  // of 96 give an area from -216 to -120.
  engine::RectTransform& area = *frame.message->GetComponent<engine::RectTransform>();
  const engine::Vec2 bodyMin = frame.content->offsetMin(), bodyMax = frame.content->offsetMax();
  area.anchorMin = {0, 1};
  area.anchorMax = {1, 1};
  area.SetOffsets({bodyMin.x, bodyMax.y - height}, bodyMax);
}
}  // namespace

void BuildPause(engine::GameObject& root) {
  PauseDialog& dialog = root.AddComponent<PauseDialog>();
  DialogFrame frame = BuildDialogFrame(root, dialog, {{600, 700}, "Paused", ""});
  engine::Transform& body = frame.content->transform();

  // The card spans 10 to 210 in the body. Its switches, 80 high, sit at 16 to 96 and 104 to 184
  // inside it, and Continue starts at 248.
  engine::RectTransform& card = AddCard(body, "Switches", 110, {480, 200});
  auto toggle = [&](const char* label, float y) -> engine::Toggle& {
    engine::Toggle& t = engine::Ui::MakeToggle(card.transform(), label, true, {360, 80});
    auto& rect = *t.GetComponent<engine::RectTransform>();
    rect.SetAnchor({0.5f, 1}, {0.5f, 0.5f}, {360, 80});
    rect.anchoredPosition = {20, -y};
    // Holds a Ref to the dialog, so a change that arrives after it is gone is ignored. The new
    // value is dropped, because both switches report to the same handler, which takes no argument.
    t.onValueChanged.Subscribe([ref = engine::Ref<PauseDialog>(&dialog)](bool) {
      if (ref) ref->OnToggleChanged();
    });
    return t;
  };
  dialog.music = &toggle("Music", 56);
  dialog.sound = &toggle("Sound", 144);

  // Pause is a yes/no dialog underneath: Continue is its "no" and Map its "yes". The base class is
  // named because these handlers are its members, while ReplayClick belongs to PauseDialog.
  AddButton(body, "Continue", ButtonStyle::Primary, 0, 300, {440, 104},
            OnDialog<YesNoDialog>(dialog, &YesNoDialog::OnNoClick));
  AddDialogButtons(frame, {{"Map", ButtonStyle::Neutral, OnDialog<YesNoDialog>(dialog, &YesNoDialog::OnYesClick)},
                           {"Replay", ButtonStyle::Secondary, OnDialog(dialog, &PauseDialog::ReplayClick)}});
}

void BuildVideoBack(engine::GameObject& root) {
  VideoBack& dialog = root.AddComponent<VideoBack>();
  DialogFrame frame = BuildDialogFrame(
      root, dialog, {{640, 920}, "So close!", "The chain reached the hole. Continue, and it rolls back."});
  // The message gets the top 96 pixels, and the first button begins at 160 - 50 = 110.
  MessageOnTop(frame, 96);
  engine::Transform& body = frame.content->transform();

  engine::Button& video = AddButton(body, "Watch a video", ButtonStyle::Secondary, 0, 160, {480, 100},
                                    OnDialog(dialog, &VideoBack::WatchVideo));
  // RewardedButton works on parts made here: the video button, that button's own label and the
  // note under it. The note starts empty, and the ready text repeats the label the button was made
  // with.
  auto& rewarded = video.gameObject().AddComponent<RewardedButton>();
  rewarded.button = &video;
  rewarded.label = video.gameObject().GetComponentInChildren<engine::Text>(true);
  rewarded.note = &AddLabel(PlaceTop(body, "Video Note", 0, 234, {480, 36}), "", {.size = 26});
  rewarded.readyText = "Watch a video";
  rewarded.readyNote = "and the chain rolls back";

  AddPriceButton(body, "Continue", VideoBack::kContinuePrice, ButtonStyle::Primary, 0, 330, {480, 100},
                 OnDialog(dialog, &VideoBack::RubiesClick));
  // Shows the same constant that SkipOffer::Buy debits, so the price on the button and the one
  // charged there change together.
  AddPriceButton(body, "Skip level", SkipOffer::kPrice, ButtonStyle::Neutral, 0, 452, {480, 100},
                 OnDialog(dialog, &VideoBack::SkipLevelClick));
  AddBalance(body, 0, 560);

  // Placed on the window instead of the body, since it belongs in the window's corner. It calls
  // ClosePopUp, while "Give up" below goes through DongOver.
  AddCloseCross(*frame.window, OnDialog(dialog, &VideoBack::ClosePopUp));
  AddDialogButtons(frame, {{"Give up", ButtonStyle::Danger, OnDialog(dialog, &VideoBack::DongOver)},
                           {"Replay", ButtonStyle::Secondary, OnDialog(dialog, &VideoBack::ReplayClick)}});
}

}  // namespace zindra::LevelDialogTemplates
