/*
 * Checks what the shop sells, refuses, saves and shows, and how its tabs switch. A booster click
 * debits the balance, adds the pack, refreshes the owned text and raises a toast in one call; when
 * short of rubies it changes neither count and turns to the rubies tab. Balance and booster counts
 * are read back through the current settings store, which one test swaps for a second store to see
 * what reached the disk. The last test runs TabBehaviour alone in an engine of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/level_dialogs/video_back_shop_link.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/ui/tab_behaviour.h"
#include "tests/game/level_dialogs/level_dialogs_fixture.h"

namespace zindra {
namespace {

using Boosters = Corvane::UtilsProgress;

class ShopTest : public testing::LevelDialogsFixture {
 protected:
  // Waits out the opening animation and the pause delay, so that clicks reach a shop at rest.
  ShopDialog& Shop() {
    ShopDialog& shop = Open<ShopDialog>(DialogType::Shop);
    Settle();
    return shop;
  }
};

TEST_F(ShopTest, EachBoosterSellsItsPackForTenRubies) {
  // Pack sizes by booster id: id 0 adds one booster, id 2 adds four.
  const int packs[ShopDialog::kBoosterCount] = {1, 3, 4, 5, 5};
  ShopDialog& shop = Shop();
  for (int id = 0; id < ShopDialog::kBoosterCount; ++id) {
    SCOPED_TRACE(id);
    // Exactly one pack's price, topped up for each booster, so every sale must end at 0.
    CurrencyController::SetBalance(10);
    const int before = Boosters::GetBoosterNumber(id);
    shop.OnBuyBoosterClick(id);
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    EXPECT_EQ(Boosters::GetBoosterNumber(id), before + packs[id]);
    EXPECT_EQ(shop.ownedTexts[static_cast<size_t>(id)]->text, "Owned: " + std::to_string(before + packs[id]));
    EXPECT_TRUE(Said("Successful"));
  }
  EXPECT_EQ(shop.tabs()->currentTab, ShopDialog::kBoostersTab);
}

// A purchase is on disk as soon as it is made, rubies and boosters alike: the game may
// end before any scene change saves the settings.
TEST_F(ShopTest, APurchaseIsSavedWithBothTheDebitAndTheBoosters) {
  // One pack from 25 leaves 15, a balance that differs from both the start and zero.
  CurrencyController::SetBalance(25);
  ShopDialog& shop = Shop();
  shop.OnBuyBoosterClick(3);

  // A second store opened on the same file sees only what was written to disk, not what the first
  // one holds in memory.
  engine::SettingsStore nextRun;
  ASSERT_EQ(nextRun.Open(settings.file()), engine::SettingsStore::LoadResult::Loaded);
  // The getters read whichever store is current, so this makes them answer from the reloaded file.
  engine::SettingsStore::SetCurrent(&nextRun);
  EXPECT_EQ(CurrencyController::GetBalance(), 15);
  EXPECT_EQ(Boosters::GetBoosterNumber(3), Boosters::DEFAULT_BOOSTER_NUMBER + 5);
  EXPECT_EQ(Boosters::GetBoosterNumber(0), Boosters::DEFAULT_BOOSTER_NUMBER);
  // Put back before nextRun goes out of scope, or the current store would be a dangling pointer
  // during teardown.
  engine::SettingsStore::SetCurrent(&settings.store());
}

TEST_F(ShopTest, ShortOfRubiesItRefusesAndTurnsToTheRubiesTab) {
  // One ruby short of the price, the highest balance that must be refused.
  CurrencyController::SetBalance(9);
  ShopDialog& shop = Shop();
  engine::GameObject& boostersTab = *shop.tabs()->tabContents[0];
  engine::GameObject& rubiesTab = *shop.tabs()->tabContents[1];
  EXPECT_TRUE(boostersTab.activeSelf());
  EXPECT_FALSE(rubiesTab.activeSelf());

  shop.OnBuyBoosterClick(2);
  EXPECT_EQ(CurrencyController::GetBalance(), 9);
  EXPECT_EQ(Boosters::GetBoosterNumber(2), Boosters::DEFAULT_BOOSTER_NUMBER);
  EXPECT_TRUE(Said("Not enough rubies, please buy more."));
  EXPECT_EQ(shop.tabs()->currentTab, ShopDialog::kRubiesTab);
  EXPECT_FALSE(boostersTab.activeSelf());
  EXPECT_TRUE(rubiesTab.activeSelf());
  EXPECT_FALSE(Said("Successful"));
}

// Quick taps on a booster up to and past the balance: each tap's answer is on show the
// moment it is given, and no "Successful" left over from an earlier tap follows a refusal.
TEST_F(ShopTest, QuickTapsPastTheBalanceEachShowTheirOwnAnswer) {
  // Every case taps once or more past what the balance buys: 25 rubies pay for two packs, leave 5,
  // and the third tap is refused.
  struct Case {
    int balance, taps, bought;
  } cases[] = {{25, 3, 2}, {10, 3, 1}, {30, 4, 3}, {5, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.balance << " rubies, " << c.taps << " taps");
    CurrencyController::SetBalance(c.balance);
    ShopDialog& shop = Shop();
    const int before = Boosters::GetBoosterNumber(1);
    // Reads the label itself, because Said would also accept a message that is still waiting in
    // the queue.
    const engine::Text& toastText = *Toast::instance->messageTransform->GetComponent<engine::Text>();
    for (int tap = 0; tap < c.taps; ++tap) {
      SCOPED_TRACE(tap);
      shop.OnBuyBoosterClick(1);
      EXPECT_EQ(toastText.text, tap < c.bought ? "Successful" : ShopLink::kNotEnoughRubies);
      EXPECT_EQ(Toast::instance->queue.size(), 0u) << "nothing stale waits behind it";
      Frame();
    }
    EXPECT_EQ(Boosters::GetBoosterNumber(1), before + 3 * c.bought);
    EXPECT_EQ(CurrencyController::GetBalance(), c.balance - ShopDialog::BOOSTER_PRICE * c.bought);
    // Holds the first moment at which anything but the refusal is on show; -1 means that it never
    // happened.
    float staleAt = -1;
    // Watches for two full message times, long enough for a leftover message to come up after the
    // refusal has gone.
    for (float t = 0; t < 2 * (ShopLink::kMessageSeconds + Toast::kHideSeconds); t += 1.0f / 60) {
      if (staleAt < 0 && Toast::instance->isShowing && toastText.text != ShopLink::kNotEnoughRubies) staleAt = t;
      Frame();
    }
    EXPECT_LT(staleAt, 0) << "\"" << toastText.text << "\" showed " << staleAt << " s after the refusal";
    EXPECT_FALSE(Toast::instance->isShowing);
    shop.DongShop();
    Settle();
  }
}

TEST_F(ShopTest, VideoOffersOpenFromLevelFive) {
  // The last locked level and the first open one.
  for (int unlocked : {4, 5}) {
    SCOPED_TRACE(unlocked);
    LevelController::SetUnlockLevel(unlocked);
    CurrencyController::SetBalance(0);
    ShopDialog& shop = Shop();
    const bool open = unlocked >= 5;
    EXPECT_EQ(shop.ads1->activeSelf(), open);
    EXPECT_EQ(shop.ads2->activeSelf(), open);
    EXPECT_EQ(shop.adsLockedNote->activeSelf(), !open);
    shop.DongShop();
    Step(3);
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_FALSE(GameState::pauseGame);
  }
}

TEST_F(ShopTest, ScreensNearFourByThreeSqueezeTheWindow) {
  struct Case {
    int width, height;
    bool narrow;
  };
  // The narrow ratios form two separate bands: 1.335 and 1.345 count, as do 1.43 to 1.445, but
  // 1.425 between them does not, nor do 1.325 and 1.455. Merging the bands into one range would
  // fail here.
  const Case cases[] = {
      {2048, 1536, true}, {1024, 768, true},  {1920, 1080, false}, {720, 1280, false},
      {1430, 1000, true}, {1440, 1000, true}, {1445, 1000, true},  {1455, 1000, false},
      {1335, 1000, true}, {1345, 1000, true}, {1325, 1000, false}, {1425, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(ShopDialog::IsNarrowScreen(c.width, c.height), c.narrow);
  }

  // One narrow and one wide screen show the answer applied to a real window, where only the width
  // is squeezed.
  for (const Case& c : {cases[0], cases[2]}) {
    engine::Screen::SetSize(c.width, c.height);
    ShopDialog& shop = Open<ShopDialog>(DialogType::Shop);
    Settle();
    const engine::Vec3 scale = shop.anim->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, c.narrow ? ShopDialog::kNarrowScreenSqueeze : 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    shop.DongShop();
    Settle();
  }
  // The screen size is static, so it is restored for the tests that run after this one.
  engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
}

TEST(TabBehaviourTest, StartsOnTheFirstActiveTabAndShowsOneAtATime) {
  engine::Engine e;
  auto& root = e.scene().CreateObject("tabs");
  TabBehaviour& tabs = root.AddComponent<TabBehaviour>();
  for (int i = 0; i < 3; ++i) {
    tabs.tabContents.emplace_back(&e.scene().CreateObject("content", &root.transform()));
    tabs.tabButtons.emplace_back(&e.scene().CreateObject("button", &root.transform()));
  }
  // With the first content inactive, the starting tab has to be index 1 and not simply 0.
  tabs.tabContents[0]->SetActive(false);
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(tabs.currentTab, 1);
  EXPECT_FALSE(tabs.tabContents[2]->activeSelf()) << "only the current tab stays active";

  for (int index : {2, 0, 7, -1}) {
    // An index out of range keeps the current tab, so the calls 2, 0, 7, -1 end on 2, 0, 0, 0.
    const int expected = index >= 0 && index < 3 ? index : tabs.currentTab;
    tabs.SetCurrentTab(index);
    EXPECT_EQ(tabs.currentTab, expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs.tabContents[static_cast<size_t>(i)]->activeSelf(), i == expected);
  }
}

}  // namespace
}  // namespace zindra
