/*
 * Opens dialogs through the fixture, lets frames run, and checks which dialog is current, which
 * are active and what the stack holds. A Ref reads false once its dialog is gone or when none was
 * opened, so the tests use it to tell a hidden dialog from a destroyed one. The fixture's opened
 * and closed counters and the dim overlay are checked beside the stack. Settle runs a transition
 * to its end, while Frame and Step stop inside one, so swapping them changes what a check proves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dialogs/dialog_yes_no.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace zindra {
namespace {

using Show = DialogShow;

class DialogShowTest : public testing::DialogFixture {};

TEST_F(DialogShowTest, EachModeTreatsTheOpenDialogItsOwnWay) {
  // State expected once a second dialog has been asked for over an open first one. Alive and
  // active are separate because a stacked dialog is hidden but not destroyed. secondAlive also
  // decides which of the two must be current.
  struct Case {
    Show option;
    bool firstAlive, firstActive, secondAlive;
    size_t stacked;
  };
  // REPLACE_CURRENT ends with one entry because the first dialog is gone, while STACK and
  // OVER_CURRENT both end with two and differ only in whether the first stays visible.
  const Case cases[] = {
      {Show::DONT_SHOW_IF_OTHERS_SHOWING, true, true, false, 1},
      {Show::REPLACE_CURRENT, false, false, true, 1},
      {Show::STACK, true, false, true, 2},
      {Show::OVER_CURRENT, true, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.option));
    auto first = Open(DialogType::YesNo);
    Settle();
    auto second = Open(DialogType::Ok, c.option);
    Settle();

    EXPECT_EQ(static_cast<bool>(first), c.firstAlive);
    EXPECT_EQ(Active(first), c.firstActive);
    EXPECT_EQ(static_cast<bool>(second), c.secondAlive);
    EXPECT_TRUE(controller().current == (c.secondAlive ? second : first));
    EXPECT_EQ(controller().dialogs().size(), c.stacked);
    // Under REPLACE_CURRENT the first dialog no longer exists here, so it can't be asked anything.
    if (first) {
      EXPECT_EQ(first->IsShowing(), c.firstActive);
    }
    EXPECT_TRUE(OverlayImageOn());

    // Empties the controller for the next case. One pointer is null when the second was refused or
    // the first replaced. Both closes come before any frame runs, so under STACK the first is
    // closed while still hidden.
    for (auto* d : {second.get(), first.get()})
      if (d) d->Close();
    Settle();
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_TRUE(controller().dialogs().empty());
  }
}

TEST_F(DialogShowTest, WithNothingOpenEvenTheCautiousModeShows) {
  auto d = Open(DialogType::YesNo, Show::DONT_SHOW_IF_OTHERS_SHOWING);
  Settle();
  ASSERT_TRUE(d);
  EXPECT_TRUE(controller().IsDialogShowing(DialogType::YesNo));
  EXPECT_TRUE(d->IsShowing());
  EXPECT_EQ(opened, 1);
}

TEST_F(DialogShowTest, AStackedDialogComesBackWhenTheOneOverItCloses) {
  auto a = Open(DialogType::Pause);
  Settle();
  auto b = Open(DialogType::Shop, Show::STACK);
  Settle();
  EXPECT_FALSE(Active(a));
  EXPECT_FALSE(a->IsShowing());
  EXPECT_EQ(opened, 2);

  b->Close();
  // Stepped by hand instead of with Settle, so that a single frame without the dim between b
  // leaving and a returning would fail the test.
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    EXPECT_TRUE(overlay().IsOn()) << "frame " << frame;
    EXPECT_TRUE(OverlayImageOn()) << "frame " << frame;
  }
  EXPECT_FALSE(b);
  EXPECT_TRUE(controller().current == a);
  EXPECT_TRUE(Active(a));
  EXPECT_TRUE(a->IsShowing());
  // Coming back counts as an opening: a, then b, then a again makes 3. Closed stays 0 because it
  // counts the moment no dialog is left, not each dialog that closes.
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(closed, 0);

  a->Close();
  Settle();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay().IsOn());
  EXPECT_FALSE(OverlayImageOn());
}

TEST_F(DialogShowTest, ABroughtBackDialogOpensAgainFromTransparentWithoutAFlash) {
  auto a = Open(DialogType::Pause);
  // Read before any frame has run, so the dialog must already be transparent when Open returns.
  EXPECT_FLOAT_EQ(a->fade->alpha, 0);
  Frame();
  EXPECT_LT(a->fade->alpha, 0.2f) << "the first frame is the start of the opening, not the resting look";
  Settle();
  EXPECT_FLOAT_EQ(a->fade->alpha, 1);
  EXPECT_FLOAT_EQ(a->anim->transform().localScale().x, 1);

  auto b = Open(DialogType::Shop, Show::STACK);
  Settle();
  b->Close();
  // Frame by frame until a is back, then the frame of its return must not show it whole.
  for (int frame = 0; frame < 60 && !Active(a); ++frame) Frame();
  ASSERT_TRUE(Active(a));
  // The loop above stops on the very frame a becomes active, so this reads the look of its return
  // before the opening has advanced.
  EXPECT_FLOAT_EQ(a->fade->alpha, 0);
  Frame();
  EXPECT_LT(a->fade->alpha, 0.5f);
  EXPECT_LT(a->anim->transform().localScale().x, 1);
  Settle();
  EXPECT_FLOAT_EQ(a->fade->alpha, 1);
  EXPECT_TRUE(a->IsIdle());
}

TEST_F(DialogShowTest, TheDimEasesInAndOutAndALoadedSceneTurnsItOff) {
  EXPECT_FALSE(OverlayImageOn());
  auto d = Open(DialogType::YesNo);
  EXPECT_TRUE(overlay().IsOn());
  EXPECT_TRUE(OverlayImageOn());
  const float full = engine::UiTheme::kDim.a;
  Frame();
  // One frame into the fade, the alpha must lie strictly between nothing and the full dim, which
  // rules out a jump either way.
  const float early = overlay().overlay->color.a;
  EXPECT_GT(early, 0);
  EXPECT_LT(early, full);
  Settle();
  EXPECT_FLOAT_EQ(overlay().overlay->color.a, full);

  d->Close();
  // Just past the close delay, the controller has announced the close and the overlay counts as
  // off. The image is only required to be gone after the Settle below.
  Step(Dialog::kCloseDelay + 0.02f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay().IsOn());
  EXPECT_FALSE(overlay().overlay->raycastTarget) << "the board takes taps again while the dim fades";
  Settle();
  EXPECT_FALSE(OverlayImageOn());

  Open(DialogType::YesNo);
  Settle();
  // No frame runs between the event and the check, so a loaded scene has to drop the dim at once
  // rather than fade it.
  e.sceneLoaded.Invoke("Map");
  EXPECT_FALSE(OverlayImageOn());
}

TEST_F(DialogShowTest, TheTypeInFrontIsTheOneAsked) {
  Open(DialogType::Pause);
  EXPECT_TRUE(controller().IsDialogShowing());
  EXPECT_TRUE(controller().IsDialogShowing(DialogType::Pause));
  EXPECT_FALSE(controller().IsDialogShowing(DialogType::Shop));
  // Closing a type that isn't in front must leave the front dialog alone.
  controller().CloseDialog(DialogType::Shop);
  Settle();
  EXPECT_TRUE(controller().IsDialogShowing(DialogType::Pause));
  controller().CloseDialog(DialogType::Pause);
  Settle();
  EXPECT_FALSE(controller().IsDialogShowing());
}

TEST_F(DialogShowTest, YesNoTextsAreWrittenOnlyWhereGiven) {
  auto textOf = [](const engine::Ref<engine::GameObject>& o) { return o->GetComponent<engine::Text>()->text; };
  int yes = 0, no = 0;
  // The missing title keeps the text the dialog came with, while the given message is written
  // over.
  controller().ShowYesNoDialog(std::nullopt, "Really?", [&] { ++yes; }, [&] { ++no; });
  auto* d = dynamic_cast<YesNoDialog*>(controller().current.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(textOf(d->title), "Are you sure?");
  EXPECT_EQ(textOf(d->message), "Really?");
  Settle();
  // Three answers without a frame between them: the first starts the close, and the other two
  // reach a dialog that is already closing.
  d->OnYesClick();
  d->OnYesClick();
  d->OnNoClick();
  EXPECT_EQ(yes, 1) << "a closing dialog takes no more answers";
  EXPECT_EQ(no, 0);

  // Asked for with no frame run since the clicks, so the new dialog must become current without
  // waiting for the old one to finish.
  controller().ShowOkDialog("Well done", std::nullopt, nullptr);
  auto* ok = controller().current.get();
  EXPECT_EQ(textOf(ok->title), "Well done");
  EXPECT_EQ(textOf(ok->message), "");
}

TEST_F(DialogShowTest, AClosingDialogLetsTapsThroughAndItsButtonsAnswerOnce) {
  int yes = 0;
  controller().ShowYesNoDialog("Sure?", "", [&] { ++yes; }, nullptr);
  engine::Ref<Dialog> d = controller().current;
  Settle();
  auto buttons = d->gameObject().GetComponentsInChildren<engine::Button>();
  ASSERT_EQ(buttons.size(), 2u);
  // Picked by position among the child buttons, so this index depends on the order in the
  // template. Clicking the button itself also covers its link to the handler.
  engine::Button* yesButton = buttons[1];
  yesButton->Click();
  yesButton->Click();
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(d->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST_F(DialogShowTest, ATypeWithoutTemplateOpensNothing) {
  EXPECT_EQ(controller().GetDialog(DialogType::InviteFriends), nullptr);
  controller().ShowDialog(DialogType::InviteFriends);
  controller().ShowDialog(42);
  Frame();
  EXPECT_FALSE(controller().IsDialogShowing());
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(OverlayImageOn());
}

TEST_F(DialogShowTest, ABareTypeNumberNeverOpensOverAnotherDialog) {
  auto a = Open(DialogType::Pause);
  // The overload that takes a plain number is given no mode here. It must behave like
  // DONT_SHOW_IF_OTHERS_SHOWING: a stays current and nothing is added.
  controller().ShowDialog(static_cast<int>(DialogType::Shop));
  Settle();
  EXPECT_TRUE(controller().current == a);
  EXPECT_EQ(controller().dialogs().size(), 1u);
}

}  // namespace
}  // namespace zindra
