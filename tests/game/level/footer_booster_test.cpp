/*
 * Plays a real level through the game scene and taps the booster buttons in its footer. Each test
 * presses a button and then looks at the cannon, the game state or the falling bombs, together
 * with the stored count. The rule throughout is that a booster costs one only when it acts.
 * Running out leads to the shop, a finished level refuses everything, and spent counts must
 * survive into a second settings store.
 */
#include "game/level/footer_booster.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "game/shooter/ball_shooter.h"
#include "game/ui/tab_behaviour.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

using Boosters = Corvane::UtilsProgress;

// A level of the game scene with its booster buttons, played until the cannon holds a
// ball; every press is a tap on the screen.
class BoosterRowTest : public ::testing::Test {
 protected:
  // Waits up to 900 steps for a loaded ball, since the shot boosters work on the ball in the
  // cannon.
  BoosterRowTest() {
    // The hint stays away, so nothing lies over the board.
    LevelController::SetCurrentLevel(2);
    game.Open(SceneIds::kGame);
    EXPECT_TRUE(game.StepUntil([] { return BallShooter::instance && BallShooter::instance->LoadedBall(); }, 900));
    game.StepSeconds(0.5f);
  }

  static std::string Name(int id) { return "Footer Booster " + std::to_string(id); }
  // The frame after the tap gives the press time to take effect before a test looks.
  void Press(int id) {
    game.Tap(game.Get(Name(id)));
    game.Frame();
  }
  std::string Shown(int id) {
    return game.Get(Name(id)).GetComponentInChildren<engine::Text>()->text;
  }
  BallShooter& shooter() { return *BallShooter::instance; }
  // Gives null when there is no dialog controller, when no dialog is open, and when the open
  // dialog is not the shop.
  ShopDialog* OpenShop() {
    DialogController* dialogs = DialogController::instance;
    return dialogs ? dynamic_cast<ShopDialog*>(dialogs->current.get()) : nullptr;
  }

  testing::SceneFixture game;
};

TEST_F(BoosterRowTest, ShotBoostersLoadTheirBallOnceAndSpendOnlyWhenTheyAct) {
  struct Case {
    int id;
    BallType kind;
  };
  // The cases share one level, so each kind replaces the ball loaded by the one before.
  for (const Case c : {Case{FooterBooster::Bomb, BallType::Bomb}, Case{FooterBooster::MultiColor, BallType::MultiColor},
                       Case{FooterBooster::Color, BallType::Color}}) {
    SCOPED_TRACE(c.id);
    // Taken before both presses, so a shot fired by either of them would show.
    const int shots = MainController::instance->numShots;
    Press(c.id);
    EXPECT_EQ(shooter().LoadedType(), c.kind);
    EXPECT_EQ(Boosters::GetBoosterNumber(c.id), Boosters::DEFAULT_BOOSTER_NUMBER - 1);
    EXPECT_EQ(Shown(c.id), std::to_string(Boosters::DEFAULT_BOOSTER_NUMBER - 1));

    // The loaded ball already is one: a second press does nothing and costs nothing.
    Press(c.id);
    EXPECT_EQ(shooter().LoadedType(), c.kind);
    EXPECT_EQ(Boosters::GetBoosterNumber(c.id), Boosters::DEFAULT_BOOSTER_NUMBER - 1);
    EXPECT_EQ(MainController::instance->numShots, shots) << "a tap on a booster never fires";
  }
  // Colour ran after multicolour and left the next slot alone, so the multicolour ball is still
  // waiting there.
  EXPECT_EQ(shooter().NextType(), BallType::MultiColor) << "the multicolour booster fills both slots";
}

TEST_F(BoosterRowTest, BackwardRollsTheChainsBackOnlyOnAQuietBoard) {
  // A flight registered by hand makes the board busy without a real shot; the booster must then
  // neither act nor cost anything.
  GameState::BeginFlying();
  Press(FooterBooster::Backward);
  EXPECT_FALSE(GameState::IsBackwarding());
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::Backward), Boosters::DEFAULT_BOOSTER_NUMBER);

  // The flight has to be ended again, or the second press would be refused like the first.
  GameState::EndFlying();
  Press(FooterBooster::Backward);
  EXPECT_TRUE(GameState::IsBackwarding());
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::Backward), Boosters::DEFAULT_BOOSTER_NUMBER - 1);
}

TEST_F(BoosterRowTest, RainFallsOnlyOnBallsInSightAndOnceAtATime) {
  ASSERT_LT(MonoUtils::instance->GetBallPositions().size(), 2u) << "the chain is still coming in";
  Press(FooterBooster::RainBomb);
  EXPECT_EQ(MonoUtils::instance->numDroppingBomb, 0);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::RainBomb), Boosters::DEFAULT_BOOSTER_NUMBER);

  // Six balls in sight are more than enough to aim at; the wait is limited to 1200 steps.
  ASSERT_TRUE(game.StepUntil([] { return MonoUtils::instance->GetBallPositions().size() >= 6; }, 60 * 20));
  Press(FooterBooster::RainBomb);
  EXPECT_EQ(MonoUtils::instance->numDroppingBomb, 1);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::RainBomb), Boosters::DEFAULT_BOOSTER_NUMBER - 1);
  // The first bomb is still falling, so this press must not add a second one or lower the count
  // again.
  Press(FooterBooster::RainBomb);
  EXPECT_EQ(MonoUtils::instance->numDroppingBomb, 1);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::RainBomb), Boosters::DEFAULT_BOOSTER_NUMBER - 1);
  // The counter must come back to zero by itself, otherwise no later rain could start.
  ASSERT_TRUE(game.StepUntil([] { return MonoUtils::instance->numDroppingBomb == 0; }, 60 * 20));
}

TEST_F(BoosterRowTest, NoneLeftOpensTheShopOnItsBoosters) {
  Boosters::SetBoosterNumber(FooterBooster::Bomb, 0);
  Press(FooterBooster::Bomb);
  ShopDialog* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_NE(shooter().LoadedType(), BallType::Bomb);
  // The shop gets a second to open before its current tab is read.
  game.StepSeconds(1);
  EXPECT_EQ(shop->tabs()->currentTab, ShopDialog::kBoostersTab);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::Bomb), 0);

  // A purchase there shows on the button at once.
  CurrencyController::SetBalance(ShopDialog::BOOSTER_PRICE);
  // The balance covers exactly one purchase, which raises the count from 0 to 3 on the footer
  // button and in the shop alike.
  shop->OnBuyBoosterClick(FooterBooster::Bomb);
  EXPECT_EQ(Shown(FooterBooster::Bomb), "3");
  EXPECT_EQ(shop->ownedTexts[FooterBooster::Bomb]->text, "Owned: 3");
}

TEST_F(BoosterRowTest, NothingHappensOnceTheLevelIsOver) {
  // The status is set directly, so the buttons are tested on an otherwise running level.
  MainController::instance->status = MainController::Status::Completed;
  // Not even the shop opens for a booster that ran out.
  Boosters::SetBoosterNumber(FooterBooster::Color, 0);
  // Booster ids run from 0 without gaps, so the loop presses every button, including the one whose
  // count is 0.
  for (int id = 0; id < ShopDialog::kBoosterCount; ++id) {
    SCOPED_TRACE(id);
    Press(id);
    EXPECT_EQ(OpenShop(), nullptr);
    EXPECT_EQ(MonoUtils::instance->numDroppingBomb, 0);
    EXPECT_FALSE(GameState::IsBackwarding());
  }
  EXPECT_NE(shooter().LoadedType(), BallType::Bomb);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::Bomb), Boosters::DEFAULT_BOOSTER_NUMBER);
}

// Spent boosters stay spent in the next run of the game, once the level is left.
TEST_F(BoosterRowTest, CountsOutliveTheGame) {
  Press(FooterBooster::Bomb);
  Press(FooterBooster::Backward);
  game.Open(SceneIds::kMap);

  // A second store opened on the same file stands for the next start of the game; it sees only
  // what was really written to disk.
  engine::SettingsStore nextRun;
  ASSERT_EQ(nextRun.Open(game.settings.file()), engine::SettingsStore::LoadResult::Loaded);
  // The counts are read through the current store, so it has to be switched before they are asked
  // for.
  engine::SettingsStore::SetCurrent(&nextRun);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::Bomb), Boosters::DEFAULT_BOOSTER_NUMBER - 1);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::Backward), Boosters::DEFAULT_BOOSTER_NUMBER - 1);
  EXPECT_EQ(Boosters::GetBoosterNumber(FooterBooster::RainBomb), Boosters::DEFAULT_BOOSTER_NUMBER);
  // Put back before nextRun goes out of scope, or the current store would be left pointing at a
  // destroyed object.
  engine::SettingsStore::SetCurrent(&game.settings.store());
}

}  // namespace
}  // namespace zindra
