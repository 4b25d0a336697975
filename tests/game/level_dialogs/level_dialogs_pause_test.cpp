/*
 * Covers the pause menu's switches and its three exits, then the pausing that several dialogs
 * share. Flipping a switch changes only the toggle; the setting follows when the menu is left by
 * continue, menu or replay. Play stops only after a delay, so the tests let time pass before they
 * expect a pause, and then check that leaving lifts it.
 */
#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "game/core/game_state.h"
#include "game/level_dialogs/pause_dialog.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/level_dialogs/video_back.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"
#include "tests/game/level_dialogs/level_dialogs_fixture.h"

namespace zindra {
namespace {

class PauseDialogTest : public testing::LevelDialogsFixture {};

TEST_F(PauseDialogTest, ShowsTheSwitchesAndKeepsWhatThePlayerSetOnContinue) {
  // Stored before the menu opens and for music only, so the two toggles must differ and a menu
  // that ignores the setting fails.
  CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
  PauseDialog& pause = Open<PauseDialog>(DialogType::Pause);
  Frame();
  EXPECT_FALSE(pause.music->isOn());
  EXPECT_TRUE(pause.sound->isOn());

  pause.music->SetIsOn(true);
  pause.sound->SetIsOn(false);
  EXPECT_FALSE(Music::IsEnabled()) << "a switch takes effect when the menu is left";
  Settle();
  EXPECT_TRUE(GameState::pauseGame);

  pause.OnNoClick();
  EXPECT_TRUE(Music::IsEnabled());
  EXPECT_FALSE(Sound::IsEnabled());
  // Play resumes within the click itself, before the closing animation has run.
  EXPECT_FALSE(GameState::pauseGame);
  Settle();
  EXPECT_FALSE(controller().IsDialogShowing());
  EXPECT_EQ(mapLoads, 0);
}

TEST_F(PauseDialogTest, MenuLeavesForTheMapAndReplayStartsTheLevelAgain) {
  for (bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "menu" : "replay");
    PauseDialog& pause = Open<PauseDialog>(DialogType::Pause);
    Settle();
    // The menu pass turns sound off and the replay pass turns it on again, so both passes have to
    // change the stored value.
    pause.sound->SetIsOn(!menu);
    const int maps = mapLoads, games = gameLoads;
    if (menu)
      pause.OnYesClick();
    else
      pause.ReplayClick();
    // Checked before the frame that loads the scene: the flag is static and would carry over into
    // the next scene.
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(Sound::IsEnabled(), !menu) << "the switches are kept whichever way the menu is left";
    Frame();
    EXPECT_EQ(mapLoads, maps + (menu ? 1 : 0));
    EXPECT_EQ(gameLoads, games + (menu ? 0 : 1));
    // Only the menu pass ends on the map; replay has already loaded the game scene again.
    if (menu) e.LoadSceneImmediately(kGame);
    Frame();
  }
}

// Every dialog that pauses play: paused half a second after it opens, and running again
// however it closes, even when its closing animation is still playing when the pause
// would have begun.
TEST_F(PauseDialogTest, PausingDialogsNeverLeavePlayPaused) {
  struct Case {
    DialogType type;
    float closeAfter;
  };
  // 0.4 s falls before the half-second delay and 0.7 s after it, so each dialog is closed once
  // unpaused and once paused.
  const Case cases[] = {
      {DialogType::Pause, 0.4f},       {DialogType::Pause, 0.7f}, {DialogType::PromoteQuit, 0.4f},
      {DialogType::PromoteQuit, 0.7f}, {DialogType::Shop, 0.4f},  {DialogType::Shop, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " closed after " << c.closeAfter);
    controller().ShowDialog(c.type);
    Step(c.closeAfter);
    EXPECT_EQ(GameState::pauseGame, c.closeAfter > PauseDialog::kPauseDelay);
    PressBack();
    // For the 0.4 s cases this second runs past the moment the pause was due, which shows that
    // closing cancelled it.
    Step(1);
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_FALSE(GameState::pauseGame);
  }
}

}  // namespace
}  // namespace zindra
