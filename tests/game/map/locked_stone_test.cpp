/*
 * Checks how a locked stone on the map answers a tap: a thud in place of the button click, a
 * sideways shake, and a toast saying which levels to win first. The wording is tested alone, as it
 * depends only on the tapped and the unlocked level. The other tests tap stones in an opened map
 * scene, step frames, and compare positions with MapLayout and sounds with the silent backend's
 * record.
 */
#include "game/map/locked_stone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/toast.h"
#include "game/map/map_layout.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/dialogs/toast_on_screen.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

using testing::SceneFixture;

TEST(LockedStone, TheLineNamesTheUnlockedLevelAsTheOneToWinNext) {
  struct Case {
    int level, unlocked;
    const char* message;
  };
  // The unlocked level is itself still to be won, so the list runs from it up to the level before
  // the tapped one: 12 with 3 unlocked gives 3 to 11. One level, two levels and a longer range are
  // each worded differently.
  const std::vector<Case> cases = {
      {2, 1, "Win level 1 to open this one."},
      {9, 8, "Win level 8 to open this one."},
      {10, 8, "Win levels 8 and 9 to open this one."},
      {12, 3, "Win levels 3 to 11 to open this one."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlocked));
    EXPECT_EQ(LockedStone::Message(c.level, c.unlocked), c.message);
  }
}

// The map of 12 levels with level 3 unlocked (no review prompt in the way), sound
// recorded by a silent audio system.
class LockedStoneTap : public ::testing::Test {
 protected:
  LockedStoneTap() {
    // Set before the map opens, so the scene starts with level 3 as the highest open stone.
    LevelController::SetUnlockLevel(3);
    game.Open(SceneIds::kMap);
    game.StepSeconds(0.5f);
    // Drops whatever sounded while the map opened, so the counts hold only the taps.
    backend->ClearPlayed();
  }

  // Stones are found by object name, so the level must be one of the map's 12.
  engine::RectTransform& Stone(int level) {
    return *game.Get("Level " + std::to_string(level)).GetComponent<engine::RectTransform>();
  }
  int LockedThuds() const {
    int thuds = 0;
    for (const auto& play : backend->played()) thuds += play.clip == "Locked" ? 1 : 0;
    return thuds;
  }
  static std::string ToastShown() { return testing::ToastOnScreen(); }

  // Declared before the scene so that it is built first and destroyed last; backend is a borrowed
  // pointer into it.
  engine::AudioSystem audio{std::make_unique<engine::NullAudioBackend>()};
  engine::NullAudioBackend* backend = static_cast<engine::NullAudioBackend*>(&audio.backend());
  SceneFixture game{12};
};

TEST_F(LockedStoneTap, ALockedStoneShakesWithAThudAndTellsWhichLevelToWin) {
  engine::RectTransform& stone = Stone(6);
  // Taken from the layout, not from the stone, so a stone that is already displaced cannot pass as
  // being at rest.
  const engine::Vec2 rest = MapLayout::StonePosition(6);
  ASSERT_EQ(stone.anchoredPosition, rest);

  game.Tap(stone.gameObject());
  EXPECT_EQ(LockedThuds(), 1);
  EXPECT_EQ(backend->played().size(), 1u) << "the thud instead of the button click";
  EXPECT_EQ(ToastShown(), "Win levels 3 to 5 to open this one.");

  float leftMost = 0, rightMost = 0;
  // Samples before stepping, so the first offset is the one right after the tap, and the vertical
  // position must hold throughout.
  for (int frame = 0; frame < 60; ++frame) {
    const float offset = stone.anchoredPosition.x - rest.x;
    EXPECT_FLOAT_EQ(stone.anchoredPosition.y, rest.y);
    leftMost = std::min(leftMost, offset);
    rightMost = std::max(rightMost, offset);
    game.Frame();
  }
  // Frames need not land on the peak of a swing, so a third of the reach is enough on each side,
  // while the full reach is the upper limit.
  EXPECT_LT(leftMost, -LockedStone::kShakeReach / 3) << "it swings to both sides";
  EXPECT_GT(rightMost, LockedStone::kShakeReach / 3);
  EXPECT_LE(std::max(-leftMost, rightMost), LockedStone::kShakeReach);
  EXPECT_EQ(stone.anchoredPosition, rest) << "back exactly where it was laid out";
  // A locked stone must not start its level.
  EXPECT_EQ(game.e.activeSceneIndex(), SceneIds::kMap);

  backend->ClearPlayed();
  game.Tap(Stone(2).gameObject());
  EXPECT_EQ(LockedThuds(), 0) << "an open stone is no locked one";
  EXPECT_EQ(Stone(2).anchoredPosition, MapLayout::StonePosition(2));
}

TEST_F(LockedStoneTap, TapsInQuickSuccessionNeverLeaveTheStoneOffItsPlaceNorPileUpLines) {
  engine::RectTransform& stone = Stone(4);
  const engine::Vec2 rest = MapLayout::StonePosition(4);
  // Each tap lands at another point of the running shake.
  const std::vector<int> framesBetween = {0, 1, 3, 2, 5, 0, 7, 4, 1, 9};
  for (int gap : framesBetween) {
    game.Tap(stone.gameObject());
    for (int frame = 0; frame < gap; ++frame) {
      game.Frame();
      // A tap during a shake must still swing around the resting place; starting from the current
      // offset would let the offsets add up beyond the reach.
      EXPECT_LE(std::fabs(stone.anchoredPosition.x - rest.x), LockedStone::kShakeReach);
    }
  }
  EXPECT_EQ(LockedThuds(), static_cast<int>(framesBetween.size())) << "every tap is answered";
  EXPECT_EQ(ToastShown(), "Win level 3 to open this one.");
  EXPECT_TRUE(Toast::instance->queue.empty()) << "the same line is not lined up again";

  game.Tap(Stone(9).gameObject());
  // Asserted, not just expected, because the next line reads the front of the queue, which is
  // undefined when it is empty.
  ASSERT_EQ(Toast::instance->queue.size(), 1u) << "another stone's line follows";
  EXPECT_EQ(Toast::instance->queue.front().msg, "Win levels 3 to 8 to open this one.");

  // Runs a little past one full shake, so both stones must have stopped, exactly in place.
  game.StepSeconds(LockedStone::kShakeSeconds + 0.1f);
  EXPECT_EQ(stone.anchoredPosition, rest);
  EXPECT_EQ(Stone(9).anchoredPosition, MapLayout::StonePosition(9));
}

}  // namespace
}  // namespace zindra
