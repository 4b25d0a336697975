/*
 * Opens the daily calendar from the map as a player would and checks what its buttons credit and
 * display. Taps go to the real buttons, and the tests then read the balance, the ticks, the glows
 * and the texts. The calendar stays open while the test moves the clock, and the next Frame() is
 * what brings its display up to date.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog_controller.h"
#include "game/progress/c_utils.h"
#include "game/progress/currency_controller.h"
#include "game/scenes/scene_ids.h"
#include "game/services/daily_rewards_dialog.h"
#include "game/services/timed_rewards.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

using testing::SceneFixture;

// The map with the calendar opened from its top bar, on a clock the test sets.
class DailyRewardsDialogTest : public ::testing::Test {
 protected:
  DailyRewardsDialogTest() {
    // The clock is installed before the map opens, so the scene and the calendar see the test's
    // time from the start.
    CUtils::SetClock([this] { return now; });
    game.Open(SceneIds::kMap);
    game.Frame();
    game.Tap(game.Get("DailyPrizes"));
    game.StepSeconds(0.6f);
  }
  // The clock lambda points into this fixture and must not outlive it.
  ~DailyRewardsDialogTest() override { CUtils::SetClock(nullptr); }

  // Looks the dialog up again on each call through the controller's current one, and the cast
  // confirms that it really is the calendar.
  DailyRewardsDialog& dialog() {
    Dialog* current = DialogController::instance->current.get();
    EXPECT_NE(current, nullptr);
    auto* calendar = dynamic_cast<DailyRewardsDialog*>(current);
    EXPECT_NE(calendar, nullptr);
    return *calendar;
  }
  bool Ticked(int day) { return dialog().days[static_cast<size_t>(day)].tick->activeSelf(); }
  bool Glowing(int day) { return dialog().days[static_cast<size_t>(day)].glow->gameObject().activeSelf(); }

  // Ten in the morning of day 20,000, counted in whole days of 86,400 s, so midnight falls on an
  // exact multiple.
  double now = 20'000 * 86'400.0 + 10 * 3'600;
  SceneFixture game;
};

TEST_F(DailyRewardsDialogTest, TheMapButtonOpensTheCalendarAndClaimingTodayCreditsItsRubiesOnce) {
  ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::DailyRewards));
  EXPECT_TRUE(Glowing(0));
  EXPECT_FALSE(Ticked(0));
  EXPECT_TRUE(dialog().claimButton->interactable);

  game.Tap(dialog().claimButton->gameObject());
  EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY + 10);
  EXPECT_TRUE(Ticked(0));
  EXPECT_FALSE(Ticked(1));
  EXPECT_FALSE(Glowing(0));
  EXPECT_FALSE(Glowing(1)) << "tomorrow's is not claimable yet";
  EXPECT_FALSE(dialog().claimButton->interactable);
  // A second tap on the same day lands on a disabled button and must not pay again.
  game.Tap(dialog().claimButton->gameObject());
  EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY + 10);
}

TEST_F(DailyRewardsDialogTest, MidnightOpensTheNextDayWhileTheCalendarIsUp) {
  game.Tap(dialog().claimButton->gameObject());
  // The last second of day 20,000. One second later the day number becomes 20,001 and the claim
  // opens without the calendar being reopened.
  now = 20'001 * 86'400.0 - 1;
  game.Frame();
  EXPECT_FALSE(dialog().claimButton->interactable);
  now += 1;
  game.Frame();
  EXPECT_TRUE(dialog().claimButton->interactable);
  EXPECT_TRUE(Glowing(1));
  EXPECT_TRUE(Ticked(0));
  game.Tap(dialog().claimButton->gameObject());
  // The first day pays 10 and the second 20, both on top of the starting balance.
  EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY + 10 + 20);
}

TEST_F(DailyRewardsDialogTest, TheTimedPrizeCountsDownAndCreditsNothing) {
  EXPECT_EQ(dialog().timedText->text, "Ready to open!");
  game.Tap(dialog().timedButton->gameObject());
  EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY);
  EXPECT_EQ(dialog().timedText->text, "Opens in 4:00:00");
  EXPECT_FALSE(dialog().timedButton->interactable);
  // 4 h is 14,400 s. Less 3,659 s that leaves 10,741 s, which reads 2:59:01.
  now += 3'600 + 59;
  game.Frame();
  EXPECT_EQ(dialog().timedText->text, "Opens in 2:59:01");
  // A whole further interval passes the end whatever was left, so the countdown must stop at ready
  // and not run below zero.
  now += TimedRewards::kInterval;
  game.Frame();
  EXPECT_EQ(dialog().timedText->text, "Ready to open!");
  EXPECT_TRUE(dialog().timedButton->interactable);
}

}  // namespace
}  // namespace zindra
