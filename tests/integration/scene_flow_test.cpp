#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/bot/bot_player.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/main_controller.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/map/map_controller.h"
#include "game/map/map_level_button.h"
#include "game/progress/level_controller.h"
#include "game/scene_flow/scene_persistent.h"
#include "game/scene_flow/scene_screen_fader.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/scenes/scene_test_fixture.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

// A player's walk through the screens with the installed levels: the splash, the map,
// the first level, and back to the map, every step by a tap or a key.
TEST(SceneFlow, StartToMapToALevelAndBackToTheMap) {
  testing::SceneFixture game(testing::SceneFixture::kInstalledLevels);
  game.Open(SceneIds::kStart);
  DonotDestroyOnLoad* services = DonotDestroyOnLoad::instance;
  ASSERT_NE(services, nullptr) << "the start scene makes the services object";

  game.Tap(game.Get("Play"));
  ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kMap; }));
  game.StepSeconds(1);
  ASSERT_NE(MapController::instance, nullptr);
  EXPECT_EQ(MapController::instance->unlockLevel, 1);

  game.Tap(game.Get("Level 1"));
  EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
  ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kGame; }));
  EXPECT_TRUE(ScreenFader::instance->image->enabled()) << "the game comes in through the fade";
  game.StepSeconds(1);
  ASSERT_NE(MainController::instance, nullptr) << "the level started";
  EXPECT_EQ(MainController::instance->level, 1);
  EXPECT_GE(MainController::instance->numPaths, 1);
  EXPECT_FALSE(ScreenFader::instance->image->enabled());

  // The way out goes through the pause menu.
  game.Tap(game.Get("Pause"));
  game.StepSeconds(1);
  game.Tap(game.Get("Map"));
  ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kMap; }));
  EXPECT_EQ(MainController::instance, nullptr) << "the level went with its scene";

  // And from the map the back key leads to the start screen.
  game.StepSeconds(1);
  game.PressKey(engine::Key::Back);
  ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kStart; }));
  EXPECT_EQ(DonotDestroyOnLoad::instance, services) << "one services object for the whole walk";
}

engine::GameObject* FindBelow(engine::Transform& parent, const std::string& name) {
  for (engine::Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// What the map shows for one level: whether its stone can be played, whether it glows
// as the level to play next, and how many stars are lit under it.
struct StoneLook {
  bool playable = false;
  bool glowing = false;
  int stars = 0;
};

StoneLook LookOf(testing::SceneFixture& game, int level) {
  const auto* stone = game.Get("Level " + std::to_string(level)).GetComponent<LevelButton>();
  StoneLook look;
  look.playable = stone->GetComponent<engine::Button>()->IsInteractable();
  look.glowing = stone->effect() != nullptr;
  if (stone->stars->activeSelf())
    for (auto* mark : {stone->star1.get(), stone->star2.get(), stone->star3.get()}) look.stars += mark->activeSelf();
  return look;
}

void ExpectMapAfterWinningLevel1(testing::SceneFixture& game, int stars) {
  ASSERT_NE(MapController::instance, nullptr);
  EXPECT_EQ(MapController::instance->unlockLevel, 2);
  const StoneLook first = LookOf(game, 1), second = LookOf(game, 2), third = LookOf(game, 3);
  EXPECT_TRUE(first.playable);
  EXPECT_FALSE(first.glowing);
  EXPECT_EQ(first.stars, stars);
  EXPECT_TRUE(second.playable) << "winning a level opens the next one";
  EXPECT_TRUE(second.glowing);
  EXPECT_EQ(second.stars, 0);
  EXPECT_FALSE(third.playable);
}

// A whole first session: the map, level 1 played to a win by the built-in player, the
// result, back to the map; then the next run on the same settings file.
TEST(SceneFlow, AWonLevelShowsItsStarsOnTheMapAndOpensTheNextOneAcrossARestart) {
  const testing::TempFolder saved("zindra-saved-at-win");
  const std::filesystem::path savedAtWin = saved / "settings.json";
  int stars = 0;
  {
    testing::SceneFixture game(testing::SceneFixture::kInstalledLevels);
    game.Open(SceneIds::kMap);
    game.StepSeconds(1);
    ASSERT_EQ(MapController::instance->unlockLevel, 1);
    game.Tap(game.Get("Level 1"));
    ASSERT_TRUE(game.StepUntil([&] { return MainController::instance != nullptr; }));
    AddBotPlayer(game.e.scene(), 1);

    // A level takes about a minute; ten minutes is a bot that stopped playing.
    ASSERT_TRUE(game.StepUntil([&] { return DialogController::instance->IsDialogShowing(DialogType::Complete); },
                               60 * 60 * 10));
    auto* result = dynamic_cast<CompleteDialog*>(DialogController::instance->current.get());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isWin);
    stars = result->numStars;
    EXPECT_GE(stars, 1) << "a won level earns at least its first star";
    EXPECT_EQ(LevelController::GetNumStar(1), stars);
    // The win is on disk as soon as it is shown: a player who quits here keeps it.
    std::filesystem::copy_file(game.settings.file(), savedAtWin, std::filesystem::copy_options::overwrite_existing);

    game.StepSeconds(1);
    engine::GameObject* toMap = FindBelow(result->transform(), "Map");
    ASSERT_NE(toMap, nullptr);
    game.Tap(*toMap);
    ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kMap; }));
    game.StepSeconds(1);
    ExpectMapAfterWinningLevel1(game, stars);
  }
  {
    testing::SceneFixture game(testing::SceneFixture::kInstalledLevels);
    game.settings.RestoreFrom(savedAtWin);
    game.Open(SceneIds::kStart);
    game.Tap(game.Get("Play"));
    ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kMap; }));
    game.StepSeconds(1);
    ExpectMapAfterWinningLevel1(game, stars);
  }
}

}  // namespace
}  // namespace zindra
