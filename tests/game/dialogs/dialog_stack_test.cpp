/*
 * Checks that the controller's stack stays right when dialogs are replaced, closed twice,
 * destroyed without a close or left without a controller. A replaced dialog leaves the stack at
 * once but lives on until its closing animation ends, so the stack and the set of live dialogs can
 * differ for a while. The tests pin down that only the stack decides who comes back and when the
 * fixture's closed counter rises.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "engine/scene/game_object.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace zindra {
namespace {

using Show = DialogShow;

class DialogStackTest : public testing::DialogFixture {
 protected:
  struct Counts {
    int closedEvents = 0, completeEvents = 0;
  };
  // Counts how often the dialog fires each of its two closing events. The handlers keep a
  // reference to the returned entry, so a watched dialog must not fire after the test object is
  // gone.
  Counts& Watch(const engine::Ref<Dialog>& d) {
    Counts& counts = watched.emplace_back();
    d->onDialogClosed.Subscribe([&counts](Dialog&) { ++counts.closedEvents; });
    d->onDialogCompleteClosed.Subscribe([&counts] { ++counts.completeEvents; });
    return counts;
  }
  // A deque, because adding at its end leaves references to earlier entries valid; a vector could
  // move them away from the subscribed handlers.
  std::deque<Counts> watched;
};

TEST_F(DialogStackTest, AReplacedDialogLeavesTheStackAtOnceAndItsLateCloseUnwindsNothing) {
  auto x = Open(DialogType::Pause);
  Settle();
  auto a = Open(DialogType::Shop, Show::STACK);
  Settle();
  auto b = Open(DialogType::YesNo, Show::REPLACE_CURRENT);
  ASSERT_EQ(controller().dialogs().size(), 2u);
  // Index 0 is the bottom of the stack and the last entry is the front. Here b has taken a's place
  // above x.
  EXPECT_TRUE(controller().dialogs()[0] == x);
  EXPECT_TRUE(controller().dialogs()[1] == b);
  EXPECT_TRUE(a && a->IsClosing()) << "it still plays its closing animation";

  Settle();
  EXPECT_FALSE(a);
  EXPECT_FALSE(Active(x)) << "a finishing its close must not bring x back over b";
  EXPECT_TRUE(controller().current == b);

  // Taken after a is gone, so the one opening added below can only be x coming back.
  const int openedBefore = opened;
  b->Close();
  Settle();
  EXPECT_TRUE(controller().current == x);
  EXPECT_TRUE(Active(x));
  EXPECT_EQ(opened, openedBefore + 1);
  EXPECT_EQ(closed, 0);

  x->Close();
  Settle();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(OverlayImageOn());
}

TEST_F(DialogStackTest, TheLastLiveDialogClosingTellsOnceWhileAReplacedOneIsStillFading) {
  auto a = Open(DialogType::Pause);
  Settle();
  auto b = Open(DialogType::Shop, Show::REPLACE_CURRENT);
  // Short enough that a is still closing and b still opening.
  Step(0.05f);
  ASSERT_TRUE(a) << "still closing";
  b->Close();  // during b's opening: it goes at once
  Frame();
  EXPECT_FALSE(b);
  // The count rises although a is still alive, since a left the stack when it was replaced.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(controller().IsDialogShowing());
  EXPECT_FALSE(overlay().IsOn());

  Settle();
  EXPECT_FALSE(a);
  EXPECT_EQ(closed, 1) << "a's late close is not a second 'all closed'";
  EXPECT_TRUE(controller().dialogs().empty());
}

TEST_F(DialogStackTest, ACloseAskedTwiceFinishesOnce) {
  struct Case {
    std::string name;
    // Brings the dialog to the moment of the double close.
    std::function<engine::Ref<Dialog>(DialogStackTest&)> setUp;
  };
  const Case cases[] = {
      {"resting (animated close)",
       [](DialogStackTest& t) {
         auto d = t.Open(DialogType::Pause);
         t.Settle();
         return d;
       }},
      {"opening (immediate close)",
       [](DialogStackTest& t) {
         auto d = t.Open(DialogType::Pause);
         t.Step(0.1f);
         return d;
       }},
      {"hidden under another",
       [](DialogStackTest& t) {
         auto d = t.Open(DialogType::Pause);
         t.Settle();
         t.Open(DialogType::Shop, Show::STACK);
         t.Settle();
         return d;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<Dialog> d = c.setUp(*this);
    // Has to come before the first Close, because a dialog that is still opening closes
    // immediately.
    Counts& counts = Watch(d);
    d->Close();
    d->Close();
    controller().CloseDialog(DialogType::Pause);
    PressBack();
    // The immediate close may have destroyed the dialog by now.
    if (d) d->Close();
    Settle();
    EXPECT_FALSE(d);
    EXPECT_EQ(counts.closedEvents, 1);
    EXPECT_EQ(counts.completeEvents, 1);

    controller().CloseCurrentDialog();
    Settle();
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_TRUE(controller().dialogs().empty());
  }
  // One for each case. The hidden case closes two dialogs but still adds only one, when the stack
  // becomes empty.
  EXPECT_EQ(closed, 3);
}

TEST_F(DialogStackTest, ADialogDestroyedOutrightLeavesTheStack) {
  struct Case {
    std::string name;
    bool destroyFront;
    bool withOneUnder;
  };
  const Case cases[] = {
      {"hidden under the front", false, true},
      {"in front, one under", true, true},
      {"the only one", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int closedBefore = closed;
    engine::Ref<Dialog> under = c.withOneUnder ? Open(DialogType::Pause) : nullptr;
    Settle();
    engine::Ref<Dialog> front = Open(DialogType::Shop, Show::STACK);
    Settle();

    // Destroys the object without going through Close, so the controller has to cope with an entry
    // that never closed itself.
    engine::Destroy((c.destroyFront ? front : under)->gameObject());
    Frame();
    Settle();
    if (c.destroyFront && c.withOneUnder) {
      EXPECT_TRUE(controller().current == under);
      EXPECT_TRUE(Active(under)) << "the next live dialog comes back";
    }
    if (!c.destroyFront) {
      EXPECT_TRUE(controller().current == front);
    }
    for (auto& d : controller().dialogs()) EXPECT_TRUE(d) << "no dead entry stays";

    controller().CloseCurrentDialog();
    Settle();
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_TRUE(controller().dialogs().empty());
    // With a dialog left over, its close gives the one event. For the only dialog nothing is left
    // to close, so the event has to come from the destruction.
    EXPECT_EQ(closed, closedBefore + 1);
    EXPECT_FALSE(OverlayImageOn());
  }
}

TEST_F(DialogStackTest, DialogsOutliveTheirControllerSafely) {
  auto a = Open(DialogType::Pause);
  auto b = Open(DialogType::Shop, Show::STACK);
  Settle();
  engine::Destroy(controller().gameObject());
  Frame();
  EXPECT_EQ(DialogController::instance, nullptr);
  // Both dialogs must survive the loss of the controller's object and be able to finish closing
  // without it.
  b->Close();
  a->Close();
  Settle();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(DialogStackTest, OnlyTheTopOfTheStackCanBeAskedBack) {
  auto a = Open(DialogType::Pause);
  auto b = Open(DialogType::Shop, Show::STACK);
  Settle();
  // The request names a dialog already hidden under b. It is ignored even in the mode that would
  // leave both visible, and no second entry appears.
  controller().ShowDialog(a.get(), Show::OVER_CURRENT);
  Settle();
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(controller().dialogs().size(), 2u);
  controller().ShowDialog(b.get(), Show::STACK);
  Settle();
  EXPECT_TRUE(Active(b)) << "showing the front dialog again does not hide it";
  EXPECT_EQ(controller().dialogs().size(), 2u);
}

}  // namespace
}  // namespace zindra
