/*
 * Checks the hints shown during play: a Guide owns a panel of one kind, and the GuideController
 * finds it, shows it and marks it done. Most tests build bare guides by hand, and the last one
 * uses the real panel with its message and button. Whether a hint was done is kept in the settings
 * per kind, so each test runs on temporary settings.
 */
#include "game/level/guide.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/level/guide_controller.h"
#include "game/level/guide_panel.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

class GuideTest : public ::testing::Test {
 protected:
  // The controller is created in the engine's scene, so e must stay declared before it: members
  // are initialised in order of declaration.
  GuideTest() : controller(e.scene().CreateObject("guides").AddComponent<GuideController>()) {}

  Guide& AddGuide(Guide::Type type, float autoHide = Guide::kNeverHide) {
    auto& object = e.scene().CreateObject("guide");
    auto& panel = e.scene().CreateObject("panel", &object.transform());
    // The panel starts hidden while the guide's own object stays active, as the controller finds
    // guides only on active objects.
    panel.SetActive(false);
    Guide& guide = object.AddComponent<Guide>();
    guide.type = type;
    guide.content = &panel;
    guide.autoHideAfterTime = autoHide;
    return guide;
  }
  void Step(float seconds) {
    // Runs whole frames until the time is covered. The small margin keeps rounding in the sum from
    // adding one frame too many.
    for (float t = 0; t < seconds - 1e-4f; t += static_cast<float>(engine::Engine::kHeadlessFrame))
      e.Iterate(engine::Engine::kHeadlessFrame);
  }

  testing::TempSettings settings;
  engine::Engine e;
  GuideController& controller;
};

TEST_F(GuideTest, AHintHidesItselfOnlyWhenGivenATime) {
  struct Case {
    float autoHide;
    bool showingAfter6s;
  };
  for (Case c : {Case{5, false}, Case{Guide::kNeverHide, true}}) {
    SCOPED_TRACE(c.autoHide);
    // Fresh settings for each case, so the done flag stored by the first hint is not seen by the
    // second.
    testing::TempSettings fresh;
    Guide& guide = AddGuide(Guide::Type::TipSwitchBalls, c.autoHide);
    controller.Show(Guide::Type::TipSwitchBalls);
    Step(4.9f);
    EXPECT_TRUE(controller.IsShowing(Guide::Type::TipSwitchBalls));
    EXPECT_FALSE(Guide::IsDone(Guide::Type::TipSwitchBalls));
    // 4.9 s and then 1.1 s make 6 s, past the 5 s limit of the first case.
    Step(1.1f);
    EXPECT_EQ(controller.IsShowing(Guide::Type::TipSwitchBalls), c.showingAfter6s);
    EXPECT_EQ(Guide::IsDone(Guide::Type::TipSwitchBalls), !c.showingAfter6s);
    // The key must exist exactly when the hint has hidden itself; a hint still showing has stored
    // nothing.
    EXPECT_TRUE(fresh.store().HasKey("is_guide_TipSwitchBalls_done") != c.showingAfter6s);
    // The old guide is removed so that the next case's guide is the only one of its kind.
    e.scene().Destroy(guide.gameObject());
    Step(0.1f);
  }
}

TEST_F(GuideTest, AHintDoneBeforeShowsAgainAndIsStoredDoneAgain) {
  AddGuide(Guide::Type::BeatBoss2);
  Guide::SetDone(Guide::Type::BeatBoss2, true);
  controller.Show(Guide::Type::BeatBoss2);
  EXPECT_TRUE(controller.IsShowing());
  // The flag is cleared while the hint shows, so the final check proves that Done writes it again.
  Guide::SetDone(Guide::Type::BeatBoss2, false);
  controller.Done(Guide::Type::BeatBoss2);
  EXPECT_FALSE(controller.IsShowing());
  EXPECT_TRUE(Guide::IsDone(Guide::Type::BeatBoss2));
  EXPECT_FALSE(Guide::IsDone(Guide::Type::SwitchBalls)) << "flags are per kind";
}

TEST_F(GuideTest, OnlyPanelsOnActiveObjectsOfTheAskedKindAreFound) {
  Guide& hidden = AddGuide(Guide::Type::SwitchBalls);
  hidden.gameObject().SetActive(false);
  AddGuide(Guide::Type::TipSkipBall);

  controller.Show(Guide::Type::SwitchBalls);
  // No guide of this kind exists at all; asking for it must do nothing, just like asking for the
  // one on the inactive object.
  controller.Show(Guide::Type::TipSwitchBalls);
  EXPECT_EQ(controller.GetGuide(Guide::Type::SwitchBalls), nullptr);
  EXPECT_FALSE(controller.IsShowing());
  EXPECT_FALSE(controller.IsShowing(Guide::Type::TipSwitchBalls));
  // Only the TipSkipBall guide is listed, because the other one's object is inactive.
  EXPECT_EQ(controller.guides.size(), 1u);

  controller.Show(Guide::Type::TipSkipBall);
  EXPECT_TRUE(controller.IsShowing());
}

TEST_F(GuideTest, MessageGoesToTheTextAndTheControllerRegisters) {
  Guide& guide = AddGuide(Guide::Type::SwitchBalls);
  auto& text = guide.content->AddComponent<engine::Text>();
  guide.messageText = &text;
  guide.SetMessage("Tap the cannon to swap balls");
  EXPECT_EQ(text.text, "Tap the cannon to swap balls");
  EXPECT_EQ(GuideController::instance, &controller);
}

TEST_F(GuideTest, TheBuiltPanelShowsItsMessageAndItsButtonDismissesIt) {
  engine::Canvas& canvas = engine::Ui::MakeCanvas(e.scene(), "HUD");
  Guide& guide = MakeGuidePanel(canvas.transform(), Guide::Type::TipSkipBall, "Tap the small ball to skip it");
  // The built panel must stay hidden after a frame, until the controller is asked to show it.
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_FALSE(controller.IsShowing());
  ASSERT_TRUE(guide.messageText);
  EXPECT_EQ(guide.messageText->text, "Tap the small ball to skip it");

  controller.Show(Guide::Type::TipSkipBall);
  e.Iterate(engine::Engine::kHeadlessFrame);
  ASSERT_TRUE(controller.IsShowing(Guide::Type::TipSkipBall));
  engine::Button* close = guide.content->GetComponentInChildren<engine::Button>();
  ASSERT_NE(close, nullptr);
  // The button alone has to hide the panel and store the hint as done; the test never calls Done
  // itself.
  close->Click();
  EXPECT_FALSE(controller.IsShowing());
  EXPECT_TRUE(Guide::IsDone(Guide::Type::TipSkipBall));
}

}  // namespace
}  // namespace zindra
