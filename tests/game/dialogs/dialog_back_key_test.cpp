/*
 * Presses the back key with no dialog, one dialog or two dialogs present and checks who reacts.
 * The fixture counts the controller's onBackWithoutDialog event, so a key that a dialog took must
 * leave sceneBacks unchanged. Dialogs are given time to settle before their presence is checked.
 */
#include <gtest/gtest.h>

#include "tests/game/dialogs/dialog_fixture.h"

namespace zindra {
namespace {

using Show = DialogShow;

class DialogBackKeyTest : public testing::DialogFixture {
 protected:
  DialogBackKeyTest() {
    controller().onBackWithoutDialog.Subscribe([this] { ++sceneBacks; });
  }
  int sceneBacks = 0;
};

TEST_F(DialogBackKeyTest, BackClosesTheFrontDialogExceptTheEndOfLevelOne) {
  struct Case {
    DialogType type;
    bool closes;
  };
  for (Case c : {Case{DialogType::YesNo, true}, Case{DialogType::Pause, true}, Case{DialogType::Complete, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto d = Open(c.type);
    Settle();
    PressBack();
    Settle();
    EXPECT_EQ(static_cast<bool>(d), !c.closes);
    EXPECT_EQ(controller().IsDialogShowing(), !c.closes);
    EXPECT_EQ(sceneBacks, 0) << "a key a dialog had is not the scene's";
    // The complete dialog survived the key, so it is closed by hand and the next case starts
    // without a dialog.
    if (d) d->Close();
    Settle();
  }
}

TEST_F(DialogBackKeyTest, BackWithNoDialogGoesToTheScene) {
  PressBack();
  EXPECT_EQ(sceneBacks, 1);
  Open(DialogType::YesNo);
  Settle();
  PressBack();
  EXPECT_EQ(sceneBacks, 1);
  Settle();
  PressBack();
  EXPECT_EQ(sceneBacks, 2);
}

TEST_F(DialogBackKeyTest, BackClosesOneDialogAtATime) {
  auto under = Open(DialogType::Pause);
  Settle();
  auto over = Open(DialogType::Shop, Show::OVER_CURRENT);
  Settle();
  PressBack();
  Settle();
  EXPECT_FALSE(over);
  EXPECT_TRUE(Active(under));
  EXPECT_TRUE(controller().current == under);
  PressBack();
  Settle();
  EXPECT_FALSE(under);
  // Two dialogs went but the event came once, when the last of them closed.
  EXPECT_EQ(closed, 1);
}

TEST_F(DialogBackKeyTest, AHiddenDialogIgnoresBack) {
  auto hidden = Open(DialogType::Pause);
  auto front = Open(DialogType::Complete, Show::STACK);
  Settle();
  // The front dialog refuses the key, and it must not pass through to the pause dialog hidden
  // beneath it.
  PressBack();
  Settle();
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(Active(hidden));
  EXPECT_TRUE(controller().current == front);
}

}  // namespace
}  // namespace zindra
