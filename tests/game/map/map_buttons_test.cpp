/*
 * Opens the map scene in a fixture with 12 levels and checks which stones can be played, which
 * stars they show, which corner buttons are visible and when the rating prompt comes up. Progress
 * is written before the scene is opened, so OpenMap stores the unlocked level first and then runs
 * a frame. The tests tap objects found by name, step the simulated game forward and read back the
 * active scene, the current level or the dialog on show. The prompt tests also replace the clock,
 * because the age of the last prompt decides whether it appears again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/map/map_controller.h"
#include "game/map/map_level_button.h"
#include "game/map/map_review.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/level_controller.h"
#include "game/progress/pref_keys.h"
#include "game/scenes/scene_ids.h"
#include "game/ui/buttons_cbutton.h"
#include "game/ui/tab_behaviour.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

using testing::SceneFixture;

// The map with `unlocked` as the unlocked level, after its first frames.
void OpenMap(SceneFixture& game, int unlocked) {
  LevelController::SetUnlockLevel(unlocked);
  game.Open(SceneIds::kMap);
  game.Frame();
}

// Stones are found by object name, so level 4 is the object "Level 4". The reference points into
// the open scene and must not be kept past it.
LevelButton& ButtonOf(SceneFixture& game, int level) {
  return *game.Get("Level " + std::to_string(level)).GetComponent<LevelButton>();
}

// Returns -1 when the whole star row is hidden, which keeps that case apart from a visible row
// with no lit mark (0). Otherwise the result is the number of active marks, 0 to 3.
int StarsShown(const LevelButton& button) {
  if (!button.stars->activeSelf()) return -1;
  int shown = 0;
  for (auto* mark : {button.star1.get(), button.star2.get(), button.star3.get()}) shown += mark->activeSelf() ? 1 : 0;
  return shown;
}

// What the map should show for one unlocked level: the two corner buttons and, as review, the Rate
// dialog.
struct MapCase {
  int unlocked;
  bool more, feedback, review;
};

TEST(MapButtons, StonesTheirStarsAndTheMapButtonsFollowTheUnlockedLevel) {
  const std::vector<MapCase> cases = {
      {1, false, false, false}, {5, false, false, true}, {7, false, true, false}, {10, true, true, true}};
  for (const MapCase& c : cases) {
    SCOPED_TRACE("unlocked level " + std::to_string(c.unlocked));
    SceneFixture game(12);
    // Levels 2 and 3 get stored stars; the other passed levels have none stored and are expected
    // to show one.
    LevelController::SetNumStar(2, 3);
    LevelController::SetNumStar(3, 2);
    OpenMap(game, c.unlocked);
    ASSERT_NE(MapController::instance, nullptr);
    EXPECT_EQ(game.Get("LevelButtons").transform().childCount(), 12) << "one stone per level file";
    for (int level = 1; level <= 12; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      LevelButton& button = ButtonOf(game, level);
      EXPECT_EQ(button.level, level);
      const bool open = level <= c.unlocked;
      EXPECT_EQ(button.GetComponent<CButton>()->isActive(), open);
      EXPECT_EQ(button.GetComponent<engine::Button>()->IsInteractable(), open);
      // With level 5 unlocked this gives 1, 3, 2, 1 for levels 1 to 4, and -1 from level 5 on,
      // since the unlocked level has not been finished yet.
      const int expectedStars = level >= c.unlocked ? -1 : (level == 2 ? 3 : level == 3 ? 2 : 1);
      EXPECT_EQ(StarsShown(button), expectedStars) << "-1: no stars shown";
      EXPECT_EQ(button.effect() != nullptr, level == c.unlocked) << "only the unlocked level glows";
    }
    EXPECT_EQ(MapController::instance->More->activeSelf(), c.more);
    EXPECT_EQ(MapController::instance->Feedback->activeSelf(), c.feedback);
    EXPECT_EQ(DialogController::instance->IsDialogShowing(DialogType::Rate), c.review);
  }
}

TEST(MapButtons, ALockedStoneCannotBePlayedAnOpenOneOpensTheGame) {
  SceneFixture game(12);
  OpenMap(game, 3);
  // Starts from a known current level, so a wrongly accepted tap on level 4 would show up as a 4
  // below.
  LevelController::SetCurrentLevel(1);
  game.Tap(game.Get("Level 4"));
  // Gives a scene change time to happen; checking right after the tap would pass even if the game
  // were about to open.
  game.StepSeconds(1);
  EXPECT_EQ(game.e.activeSceneIndex(), SceneIds::kMap);
  EXPECT_EQ(LevelController::GetCurrentLevel(), 1);

  game.Tap(game.Get("Level 2"));
  EXPECT_EQ(LevelController::GetCurrentLevel(), 2);
  // The current level is set as soon as the tap is handled, but the game scene comes later, so it
  // is waited for.
  EXPECT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kGame; }, 60));
}

TEST(MapButtons, TheRubyBalanceOpensTheShopOnItsBoosters) {
  SceneFixture game(12);
  OpenMap(game, 3);
  game.Tap(game.Get("Rubies"));
  game.StepSeconds(0.5f);
  ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Shop));
  auto* shop = dynamic_cast<ShopDialog*>(DialogController::instance->current.get());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->tabs()->currentTab, ShopDialog::kBoostersTab);
}

TEST(MapReview, APlayerWhoRatedOrWasAskedLatelyIsNotAskedAgain) {
  struct Case {
    const char* name;
    bool rated;
    double askedSecondsAgo;  // negative: never asked
    bool asked;
  };
  const std::vector<Case> cases = {
      {"never asked", false, -1, true},
      {"rated already", true, -1, false},
      {"asked an hour ago", false, 3600, false},
      {"asked four days ago", false, 4 * 24 * 3600, true},
  };
  // A fixed time keeps the ages in the table exact, however slowly the test runs.
  const double now = 1.7e9;
  CUtils::SetClock([now] { return now; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture game(12);
    CPlayerPrefs::SetBool(PrefKeys::RATE_GAME, c.rated);
    if (c.askedSecondsAgo >= 0) {
      // SetActionTime stamps the current clock, so the clock is turned back for that one call and
      // then returned to now. For "asked an hour ago" the stamp is 1.7e9 - 3600.
      CUtils::SetClock([now, c] { return now - c.askedSecondsAgo; });
      CUtils::SetActionTime(ReviewManager::kPromptAction);
      CUtils::SetClock([now] { return now; });
    }
    // Level 5 brings the prompt up by itself, so the stored rating and prompt time alone decide
    // the result here.
    OpenMap(game, 5);
    EXPECT_EQ(DialogController::instance->IsDialogShowing(DialogType::Rate), c.asked);
  }
  // The clock is shared by the whole process; null returns it to the device's time for the tests
  // that follow.
  CUtils::SetClock(nullptr);
}

TEST(MapReview, TheBackKeyClosesThePromptWithoutLeavingTheMap) {
  SceneFixture game(12);
  OpenMap(game, 10);
  ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Rate));
  game.PressKey(engine::Key::Back);
  EXPECT_TRUE(game.StepUntil([] { return !DialogController::instance->IsDialogShowing(); }, 60));
  // Half a second more after the prompt is gone, so that a scene change started by the same key
  // press would be seen.
  game.StepSeconds(0.5f);
  EXPECT_EQ(game.e.activeSceneIndex(), SceneIds::kMap) << "the back key closed the prompt and did not leave the map";
}

}  // namespace
}  // namespace zindra
