/*
 * Checks the result dialog a player sees after a level: its stars, the counted-up score, the skip
 * offer with its ruby balance, and the way on to the next level or the map. Most tests fill the
 * dialog by hand through a fixture helper, then run engine time forward and read the dialog's
 * widgets. The next-level test instead ends a level through its controller, so that the controller
 * fills the dialog. Current level and ruby balance outlive a single dialog, so tests that depend
 * on them set them first. Loops close each result and let it settle, or reload the game scene,
 * before the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/level_loader.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/level_dialogs/complete_dialog_stars.h"
#include "game/map/map_layout.h"
#include "game/progress/level_controller.h"
#include "tests/game/level_dialogs/level_dialogs_fixture.h"

namespace zindra {
namespace {

// Counted from the installed files, so adding a level needs no change here. Using the count as the
// last level's number relies on levels being numbered from 1 without gaps.
int CountShippedLevels() { return CountLevelFiles(DefaultLevelsDir()); }

class CompleteDialogTest : public testing::LevelDialogsFixture {
 protected:
  // The outcome is filled in before the dialog is shown, so that it opens with its final values.
  // Whoever needs another result afterwards has to close this one first.
  CompleteDialog& Result(bool isWin, int numStars, int score) {
    Dialog* dialog = controller().GetDialog(DialogType::Complete);
    auto* result = dynamic_cast<CompleteDialog*>(dialog);
    EXPECT_NE(result, nullptr);
    result->isWin = isWin;
    result->numStars = numStars;
    result->score = score;
    controller().ShowDialog(result);
    return *result;
  }
  // Counts the star objects that are switched on, which is independent of the name of the
  // animation being played.
  static int EarnedStarsShown(const CompleteDialog& result) {
    auto* stars = result.TavelStar->GetComponent<ResultStars>();
    int shown = 0;
    for (const auto& star : stars->stars) shown += star->activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(CompleteDialogTest, AWinSetsItsStarAnimationAfterAPause) {
  struct Case {
    int stars;
    std::string animation;
    int shown;
  };
  // No stars means no animation at all, and a count above three is treated as three: 5 plays "3
  // sao" and shows three stars.
  const Case cases[] = {{0, "", 0}, {1, "1 sao", 1}, {2, "2 sao", 2}, {3, "3 sao", 3}, {5, "3 sao", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    LevelController::SetCurrentLevel(12);
    CompleteDialog& result = Result(true, c.stars, 100);
    Frame();
    const float opened = engine::Time::time;
    // Stops 0.02 s short of the delay, a little more than one frame, so the last pass cannot run
    // into the start of the animation. The 0.05 s step after it then crosses the delay.
    while (engine::Time::time - opened < CompleteDialog::kStarDelay - 0.02f) {
      EXPECT_EQ(result.TavelStar->AnimationName(0), "");
      Frame();
    }
    Step(0.05f);
    EXPECT_EQ(result.TavelStar->AnimationName(0), c.animation);
    Step(1.5f);
    EXPECT_EQ(EarnedStarsShown(result), c.shown) << "every earned star has popped in";
    EXPECT_TRUE(result.complete->activeSelf());
    EXPECT_FALSE(result.fail->activeSelf());
    EXPECT_FALSE(result.SkipLevel->activeSelf());
    EXPECT_EQ(result.title->GetComponent<engine::Text>()->text, "Level 12 Complete!");
    result.Close();
    Settle();
  }
}

TEST_F(CompleteDialogTest, ALossShowsNoStarsButTheSkipOffer) {
  // Two stars are passed in on purpose: a loss must ignore them.
  CompleteDialog& result = Result(false, 2, 300);
  Step(3);
  EXPECT_EQ(result.TavelStar->AnimationName(0), "");
  EXPECT_FALSE(result.complete->activeSelf());
  EXPECT_TRUE(result.fail->activeSelf());
  EXPECT_TRUE(result.SkipLevel->activeSelf());
}

// The skip offer shows what the player has to pay with, and follows every change of the
// balance while the result is up: rubies earned or spent elsewhere, the skip itself.
TEST_F(CompleteDialogTest, TheSkipOfferShowsTheRubyBalanceAndKeepsItCurrent) {
  CurrencyController::SetBalance(12);
  CompleteDialog& result = Result(false, 0, 300);
  Settle();
  engine::Transform* amount = result.SkipLevel->transform().Find("Balance/Amount");
  ASSERT_NE(amount, nullptr);
  // The same text object is read after every change, so the dialog has to update it in place
  // rather than build a new one.
  const engine::Text& balance = *amount->gameObject().GetComponent<engine::Text>();
  EXPECT_TRUE(balance.gameObject().activeInHierarchy());
  EXPECT_EQ(balance.text, "12");

  struct Change {
    const char* what;
    void (*apply)(CompleteDialog&);
    const char* shown;
  } changes[] = {
      {"a refused skip", [](CompleteDialog& r) { r.SkipLevelCoin(); }, "12"},
      {"rubies earned", [](CompleteDialog&) { CurrencyController::CreditBalance(25); }, "37"},
      {"rubies spent", [](CompleteDialog&) { CurrencyController::DebitBalance(6); }, "31"},
      {"a paid skip, as the window goes", [](CompleteDialog& r) { r.SkipLevelCoin(); }, "1"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(result);
    // No frame runs between the change and this check, so the text must follow the balance
    // directly and not on a later update.
    EXPECT_EQ(balance.text, c.shown) << "at once";
  }
  EXPECT_TRUE(result.IsClosing());
}

// The balance sits centred under the skip button, clear of it and of the dialog's
// buttons, inside the window; a win hides it with the offer.
TEST_F(CompleteDialogTest, TheBalanceSitsUnderTheSkipButtonClearOfTheDialogButtons) {
  CompleteDialog& result = Result(false, 0, 300);
  Settle();
  // Rectangles are taken in canvas space because the elements have different parents; their local
  // positions could not be compared.
  auto area = [](const engine::Transform* element) {
    EXPECT_NE(element, nullptr);
    return element->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
  };
  const engine::Rect balance = area(result.SkipLevel->transform().Find("Balance"));
  const engine::Rect skip = area(result.SkipLevel->transform().Find("Skip level"));
  const engine::Rect body = result.content->CanvasRect();
  const engine::Button* map = nullptr;
  for (const engine::Button* button : result.gameObject().GetComponentsInChildren<engine::Button>())
    if (button->gameObject().name() == "Map") map = button;
  ASSERT_NE(map, nullptr);
  const engine::Rect mapArea = map->GetComponent<engine::RectTransform>()->CanvasRect();

  constexpr float kClear = 12;  // canvas y grows upward
  EXPECT_NEAR(balance.x + balance.width / 2, skip.x + skip.width / 2, 0.5f) << "centred under the button";
  // A rectangle's y is its lower edge, so this is the gap from the skip button's bottom to the
  // balance's top. With the button's bottom at 100, the balance may reach up to 88.
  EXPECT_GE(skip.y - (balance.y + balance.height), kClear) << "below the skip button";
  EXPECT_GE(balance.y - (mapArea.y + mapArea.height), kClear) << "above the dialog's buttons";
  EXPECT_GE(balance.x, body.x);
  EXPECT_LE(balance.x + balance.width, body.x + body.width);
  EXPECT_GE(balance.y, body.y) << "inside the window's body";
  result.Close();
  Settle();

  CompleteDialog& win = Result(true, 2, 300);
  Settle();
  // Asks for activity in the hierarchy because a win switches off the whole offer above the
  // balance, not the balance itself.
  EXPECT_FALSE(win.SkipLevel->transform().Find("Balance")->gameObject().activeInHierarchy());
}

// The shipped levels end somewhere: winning the last one offers no level that is not there.
TEST_F(CompleteDialogTest, AWinOffersTheNextLevelOnlyWhenItIsInstalled) {
  for (int played : {1, CountShippedLevels()}) {
    SCOPED_TRACE("level " + std::to_string(played));
    LevelController::SetCurrentLevel(played);
    level().level = played;
    level().isWin = true;
    // Ending the level through its controller makes the controller decide whether a next level
    // exists; a hand-filled dialog would not test that.
    level().OnComplete();
    Frame();
    auto* result = Front<CompleteDialog>();
    ASSERT_NE(result, nullptr);
    const bool last = played == CountShippedLevels();
    EXPECT_EQ(result->hasNextLevel, !last);
    EXPECT_EQ(result->nextLevelButton->activeSelf(), !last);
    EXPECT_EQ(result->lastLevelNote->activeSelf(), last);
    Settle();
    // Taken just before the click, so that only the loads it causes are counted.
    const int maps = mapLoads, games = gameLoads;
    result->NextLevelClick();
    Step(1);
    EXPECT_EQ(mapLoads - maps, last ? 1 : 0) << "after the last level, the map";
    EXPECT_EQ(gameLoads - games, last ? 0 : 1);
    if (!last) {
      EXPECT_EQ(LevelController::GetCurrentLevel(), played + 1);
    }
    // The click after the last level leads to the map, so the game scene is brought back for
    // whatever follows.
    if (e.activeSceneIndex() != kGame) e.LoadSceneImmediately(kGame);
    Frame();
  }
}

TEST_F(CompleteDialogTest, TheBackKeyLeavesTheResultUp) {
  CompleteDialog& result = Result(true, 1, 10);
  Settle();
  PressBack();
  Settle();
  EXPECT_EQ(Front<CompleteDialog>(), &result);
}

// Every value the score text takes, and when, until the pulse after the count.
TEST_F(CompleteDialogTest, TheScoreCountsUpInEvenStepsThenPulses) {
  struct Case {
    int score, step, writes;
  };
  // The last step is cut to fit. For 530 a step of 11 reaches 528 after 48 writes, and the 49th
  // writes 530; for 103 a step of 2 reaches 102 after 51 writes, and the 52nd writes 103.
  const Case cases[] = {{520, 10, 52}, {530, 11, 49}, {51, 1, 51}, {7, 1, 7}, {103, 2, 52}, {0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // Wins and losses count alike.
    CompleteDialog& result = Result(c.score % 2 == 0, 1, c.score);
    float pulsedAt = -1;
    engine::Animator& pulse = *result.scoreAnim;
    // Subscribed before the first frame so that no state change is missed. Only the first state
    // other than the rest state is timed.
    pulse.onStateEntered.Subscribe([&](const std::string& state) {
      if (state != pulse.restState() && pulsedAt < 0) pulsedAt = engine::Time::time;
    });
    Frame();
    const float opened = engine::Time::time;
    std::vector<int> values;
    std::vector<float> times;
    std::string last = result.scoreText->text;
    // The limit of 8 s ends the wait if the pulse never comes; the check after the loop then
    // reports it.
    while (pulsedAt < 0 && engine::Time::time - opened < 8) {
      Frame();
      if (result.scoreText->text != last) {
        last = result.scoreText->text;
        values.push_back(std::stoi(last));
        times.push_back(engine::Time::time - opened);
      }
    }
    ASSERT_GE(pulsedAt, 0) << "the pulse came";
    // Only changes of the text are recorded, so writing 0 over 0 leaves the list empty although
    // the count did run.
    if (c.score == 0) {
      EXPECT_TRUE(values.empty()) << "the count stays at 0";
    } else {
      EXPECT_EQ(static_cast<int>(values.size()), c.writes);
      EXPECT_GE(times.front(), CompleteDialog::kScoreDelay - 0.02f);
      for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i], std::min(c.score, c.step * static_cast<int>(i + 1)));
        // A lower bound only: a write waits for a frame, so the gaps may be longer than the step
        // time but not shorter.
        if (i > 0) {
          EXPECT_GE(times[i] - times[i - 1], CompleteDialog::kScoreStepSeconds - 1e-4f);
        }
      }
      // Strictly later: a pulse in the same frame as the final write would have an equal time and
      // fail.
      EXPECT_GT(pulsedAt - opened, times.back()) << "the pulse follows the final value";
    }
    EXPECT_EQ(result.scoreText->text, std::to_string(c.score));
    EXPECT_EQ(CompleteDialog::ScoreStep(c.score), c.step);
    result.Close();
    Settle();
  }
}

}  // namespace
}  // namespace zindra
