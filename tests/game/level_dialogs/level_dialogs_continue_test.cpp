/*
 * Exercises the paid ways out of a lost run: the continue offer, its hand-over to the rubies shop,
 * and the level skips on the offer and on the result. The tests call the click handlers directly,
 * then run frames for animations, the pause delay and scene loads. Balance, unlocked level and
 * "buyrubi" belong to no single dialog, so they carry over from one loop pass to the next unless
 * set again. "buyrubi" ties offer and shop together: 3 marks a shop opened by a refused continue,
 * 0 means no offer is waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/level_dialogs/video_back.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/ui/tab_behaviour.h"
#include "tests/game/level_dialogs/level_dialogs_fixture.h"

namespace zindra {
namespace {

// Must match the toast word for word, since Said compares whole strings.
constexpr const char* kRefusal = "Not enough rubies, please buy more.";

class ContinueOfferTest : public testing::LevelDialogsFixture {
 protected:
  // A continue offer up for long enough to have paused play.
  VideoBack& Offer() {
    // Settle runs 0.7 s, past the half-second pause delay, so play is already paused when a test
    // gets the offer.
    VideoBack& offer = Open<VideoBack>(DialogType::PromoteQuit);
    Settle();
    EXPECT_TRUE(GameState::pauseGame);
    return offer;
  }
};

// Six is the lowest balance that continues and five the highest that is refused, so the price is
// pinned from both sides.
TEST_F(ContinueOfferTest, PaysForTheContinueFromSixRubiesAndOpensTheShopBelow) {
  struct Case {
    int balance;
    bool continues;
  };
  for (const Case c : {Case{6, true}, Case{7, true}, Case{5, false}, Case{0, false}}) {
    SCOPED_TRACE(c.balance);
    CurrencyController::SetBalance(c.balance);
    // Cleared for each case, so that a 3 read further down can only come from this case's own
    // refusal.
    engine::SettingsStore::Current().SetInt("buyrubi", 0);
    VideoBack& offer = Offer();
    offer.RubiesClick();
    Frame();

    EXPECT_EQ(GameState::IsBackwarding(), c.continues) << "the chains roll back only for a paid continue";
    if (c.continues) {
      EXPECT_EQ(CurrencyController::GetBalance(), c.balance - VideoBack::kContinuePrice);
      EXPECT_FALSE(GameState::pauseGame);
      EXPECT_EQ(BuyRubi(), 0);
      // The offer needs its closing animation before the controller reports no dialog, though play
      // already runs again.
      Settle();
      EXPECT_FALSE(controller().IsDialogShowing());
    } else {
      EXPECT_EQ(CurrencyController::GetBalance(), c.balance);
      EXPECT_TRUE(Said(kRefusal));
      EXPECT_EQ(BuyRubi(), 3);
      ShopDialog* shop = Front<ShopDialog>();
      ASSERT_NE(shop, nullptr);
      EXPECT_EQ(shop->tabs()->currentTab, ShopDialog::kRubiesTab);
      EXPECT_TRUE(GameState::pauseGame) << "play stays paused through the hand-over";
      Settle();
      // Closed through the controller, not through DongShop, which is the call that brings the
      // offer back in the next test.
      controller().CloseCurrentDialog();
    }
    Step(4);  // the roll back and the toasts are over
    // The game state is static and outlives the dialogs, so the next case would otherwise start
    // from this one's.
    GameState::Reset();
  }
}

TEST_F(ContinueOfferTest, TheShopOpenedForRubiesHandsBackAFreshOfferAndPlayStaysPaused) {
  CurrencyController::SetBalance(5);
  VideoBack& first = Offer();
  // A Ref tests false once its object is destroyed, so it can be asked about the first offer
  // later, when the plain reference would dangle.
  engine::Ref<VideoBack> firstRef = &first;
  first.RubiesClick();
  bool pausedThroughout = true;
  // Pause is sampled after each frame, not just at the end, so a single unpaused frame during the
  // hand-over fails the test.
  for (int i = 0; i < 40; ++i) {
    Frame();
    pausedThroughout = pausedThroughout && GameState::pauseGame;
  }
  ShopDialog* shop = Front<ShopDialog>();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(firstRef) << "the offer was replaced by the shop";

  // With "buyrubi" still at 3, leaving the shop opens a new offer and puts the flag back to 0.
  shop->DongShop();
  for (int i = 0; i < 40; ++i) {
    Frame();
    pausedThroughout = pausedThroughout && GameState::pauseGame;
  }
  VideoBack* second = Front<VideoBack>();
  ASSERT_NE(second, nullptr);
  // The old offer's destruction must not clear or keep the static pointer that the new one has
  // taken over.
  EXPECT_EQ(VideoBack::instance, second);
  EXPECT_EQ(BuyRubi(), 0);
  EXPECT_TRUE(pausedThroughout);
  // The shop is gone as well, not kept beneath the new offer.
  EXPECT_EQ(controller().dialogs().size(), 1u);
}

// A "buyrubi" of 3 left from a run that ended with the rubies shop up must not turn a
// later shop into a way to a continue offer.
TEST_F(ContinueOfferTest, AStaleHandOverFlagOnlyClosesTheShop) {
  engine::SettingsStore::Current().SetInt("buyrubi", 3);
  ShopDialog& shop = Open<ShopDialog>(DialogType::Shop);
  Settle();
  shop.DongShop();
  Settle();
  EXPECT_FALSE(controller().IsDialogShowing());
  EXPECT_EQ(BuyRubi(), 0);
  EXPECT_FALSE(GameState::pauseGame);
}

TEST_F(ContinueOfferTest, GivingUpShowsTheLoss) {
  VideoBack& offer = Offer();
  // The loss is recorded within the call; the result dialog is looked for only after the offer has
  // had time to close.
  offer.DongOver();
  EXPECT_EQ(level().status, MainController::Status::Completed);
  EXPECT_FALSE(level().isWin);
  Settle();
  EXPECT_EQ(Front<VideoBack>(), nullptr);
  CompleteDialog* result = Front<CompleteDialog>();
  ASSERT_NE(result, nullptr) << "the level controller shows the result";
  EXPECT_FALSE(result->isWin);
  EXPECT_TRUE(result->SkipLevel->activeSelf());
}

// Both skip offers, at exactly their price and one short of it.
TEST_F(ContinueOfferTest, SkipOffersCostThirtyAndUnlockOnlyFromTheHighestLevel) {
  struct Case {
    bool fromResult;
    int balance, current, unlocked;
    bool skips;
    int unlockedAfter;
  };
  // Skipping level 7 with 7 unlocked opens 8, while skipping 3 with 7 unlocked leaves 7, so a
  // replayed level never moves progress. A balance of 29 changes nothing.
  const Case cases[] = {
      {false, 30, 7, 7, true, 8}, {false, 30, 3, 7, true, 7}, {false, 29, 7, 7, false, 7},
      {true, 30, 7, 7, true, 8},  {true, 30, 3, 7, true, 7},  {true, 29, 7, 7, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.fromResult ? "result" : "continue offer") << " balance " << c.balance
                                      << " level " << c.current);
    LevelController::SetCurrentLevel(c.current);
    LevelController::SetUnlockLevel(c.unlocked);
    CurrencyController::SetBalance(c.balance);
    // The counter runs on through all cases, so each one compares with its own starting value.
    const int mapsBefore = mapLoads;
    engine::Ref<Dialog> dialog;
    if (c.fromResult) {
      CompleteDialog& result = Open<CompleteDialog>(DialogType::Complete);
      dialog = &result;
      Settle();
      result.SkipLevelCoin();
      if (!c.skips) {
        EXPECT_EQ(result.BuyCoin->text, "Please Buy Coin");
      }
    } else {
      VideoBack& offer = Offer();
      dialog = &offer;
      offer.SkipLevelClick();
      if (!c.skips) {
        EXPECT_TRUE(Said(kRefusal));
        EXPECT_NE(Front<ShopDialog>(), nullptr);
      }
    }
    Frame();
    EXPECT_EQ(CurrencyController::GetBalance(), c.skips ? 0 : c.balance);
    EXPECT_EQ(LevelController::GetUnlockLevel(), c.unlockedAfter);
    EXPECT_EQ(mapLoads, mapsBefore + (c.skips ? 1 : 0));
    if (c.skips) {
      // A skip leaves for the map, so the game scene with its dialogs is loaded again for the next
      // case.
      e.LoadSceneImmediately(kGame);
      Frame();
    } else {
      controller().CloseCurrentDialog();
      Settle();
    }
  }
}

}  // namespace
}  // namespace zindra
