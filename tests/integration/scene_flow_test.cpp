#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/level/main_controller.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "game/ui/map_controller.h"
#include "game/ui/scene_persistent.h"
#include "game/ui/scene_screen_fader.h"
#include "tests/game/ui/scene_test_fixture.h"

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

  game.Tap(game.Get("Map"));
  ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kMap; }));
  EXPECT_EQ(MainController::instance, nullptr) << "the level went with its scene";

  // And from the map the back key leads to the start screen.
  game.StepSeconds(1);
  game.PressKey(engine::Key::Back);
  ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kStart; }));
  EXPECT_EQ(DonotDestroyOnLoad::instance, services) << "one services object for the whole walk";
}

}  // namespace
}  // namespace zindra
