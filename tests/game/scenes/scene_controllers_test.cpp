/*
 * Drives the start, map and game scenes through taps, keys and direct opening, and checks what
 * must hold across scene changes: one transition, one services object, entry counts that reach the
 * settings file. The background tests go from the bare lookup with made-up levels, through the
 * real level ranges, to the sprite that the opened game scene shows. Each scene test builds its
 * own fixture, so settings and counts start fresh.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/art/background_pictures.h"
#include "game/art/game_art.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_controller.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/level_controller.h"
#include "game/progress/level_ranges.h"
#include "game/progress/pref_keys.h"
#include "game/scene_flow/scene_background_changer.h"
#include "game/scene_flow/scene_persistent.h"
#include "game/scene_flow/scene_transition.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

using testing::SceneFixture;

TEST(SceneStart, PlayFadesToTheMapByNameOnceHoweverOftenItIsPressed) {
  SceneFixture game;
  game.Open(SceneIds::kStart);
  engine::GameObject& play = game.Get("Play");
  game.Tap(play);
  ASSERT_NE(game.Find(Transition::kCanvasName), nullptr) << "the transition's own canvas is up";
  // The second tap lands while the first transition is still running and must not start another.
  game.Tap(play);
  EXPECT_EQ(game.e.scene().FindObjectsOfType<Transition>().size(), 1u);
  ASSERT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kMap; }, 120));
  // The scene has already changed here, so the canvas must have survived the load that removed the
  // start scene's own objects.
  EXPECT_NE(game.Find(Transition::kCanvasName), nullptr) << "it fades the map in";
  EXPECT_TRUE(game.StepUntil([&] { return game.Find(Transition::kCanvasName) == nullptr; }, 120));
  EXPECT_EQ(game.e.activeSceneIndex(), SceneIds::kMap);
}

TEST(SceneStart, TheBackKeyAsksWhetherToQuitUnlessADialogIsOpen) {
  SceneFixture game;
  game.Open(SceneIds::kStart);
  DialogController& dialogs = *DialogController::instance;
  game.PressKey(engine::Key::Back);
  ASSERT_TRUE(dialogs.IsDialogShowing(DialogType::QuitGame));
  // With the question open the key closes it (the dialog's own handling) and asks nothing new.
  game.PressKey(engine::Key::Back);
  // Gives the dialog time to close, so that the search below finds no leftover object.
  game.StepSeconds(0.5f);
  EXPECT_FALSE(dialogs.IsDialogShowing());
  EXPECT_EQ(game.e.scene().FindObjectsOfType<Dialog>().size(), 0u);
}

TEST(SceneControllers, TheServicesObjectIsMadeOnceAndEveryEntryIsCounted) {
  SceneFixture game;
  game.Open(SceneIds::kStart);
  DonotDestroyOnLoad* services = DonotDestroyOnLoad::instance;
  ASSERT_NE(services, nullptr);
  for (int visit = 0; visit < 2; ++visit) {
    game.Open(SceneIds::kMap);
    game.Open(SceneIds::kStart);
  }
  EXPECT_EQ(DonotDestroyOnLoad::instance, services);
  EXPECT_EQ(game.e.scene().FindObjectsOfType<DonotDestroyOnLoad>().size(), 1u);
  // The loop opens the map twice. The start scene was opened once before it and twice in it, which
  // makes 3.
  EXPECT_EQ(CPlayerPrefs::GetInt(PrefKeys::NumofEnterScene(SceneIds::kMapName)), 2);
  EXPECT_EQ(CPlayerPrefs::GetInt(PrefKeys::NumofEnterScene(SceneIds::kStartName)), 3);
  // No test code saves here; the file must come from the scenes themselves.
  std::ifstream saved(game.settings.file());
  ASSERT_TRUE(saved.good()) << "the first frame of a scene saves the settings";
  EXPECT_TRUE(nlohmann::json::parse(saved)["entries"].contains(PrefKeys::NumofEnterScene(SceneIds::kMapName)));
}

TEST(SceneBackground, ThePictureServesFromItsFirstLevelOn) {
  const std::vector<int> firstLevels = {1, 20, 50};
  // The picture is that of the last first level not above the given one: 19 is still below 20 and
  // gives 0, while 20 gives 1. Level 0 lies below them all and falls back to 0.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 0}, {19, 0}, {20, 1}, {49, 1}, {50, 2}, {200, 2}};
  for (auto [level, picture] : cases) EXPECT_EQ(BackgroundIndexFor(firstLevels, level), picture) << "level " << level;
  // An empty list also gives 0, so a caller with no pictures still has to check before using the
  // index.
  EXPECT_EQ(BackgroundIndexFor({}, 5), 0);
  EXPECT_EQ(BackgroundIndexFor({3, 9}, 1), 0) << "below every first level: the first picture";
}

TEST(SceneBackground, EachLevelRangeHasItsOwnBackdrop) {
  const std::vector<int> firstLevels(LevelRanges::kFirstLevels.begin(), LevelRanges::kFirstLevels.end());
  ASSERT_EQ(art::BackgroundNames().size(), firstLevels.size()) << "one backdrop per range";
  // The pairs sit on both sides of a border, such as 12 and 13 or 48 and 49; level 200 stays with
  // the last picture because no later range begins.
  const std::vector<std::pair<int, int>> cases = {{1, 0},  {12, 0}, {13, 1}, {24, 1}, {25, 2},
                                                  {48, 3}, {49, 4}, {60, 4}, {200, 4}};
  for (auto [level, picture] : cases) EXPECT_EQ(BackgroundIndexFor(firstLevels, level), picture) << "level " << level;
}

// The game scene's own backdrop, whatever a level file puts over it.
TEST(SceneBackground, TheGameSceneShowsTheBackdropOfTheLevelsRange) {
  struct Case {
    int level;
    const char* backdrop;
  };
  const std::vector<Case> cases = {{12, "Background_Lake"},
                                   {13, "Background_Meadow"},
                                   {36, "Background_Lanterns"},
                                   {48, "Background_Pinewood"},
                                   {49, "Background_Tarn"}};
  // The highest level in the cases is 49, so the folder needs that many level files.
  SceneFixture game(49);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Set before the scene opens, because the backdrop is chosen for the level that is current
    // then.
    LevelController::SetCurrentLevel(c.level);
    game.Open(SceneIds::kGame);
    const auto* shown = game.Get("Background").GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->sprite.texture, GameArt::Background(c.backdrop).texture);
  }
}

}  // namespace
}  // namespace zindra
