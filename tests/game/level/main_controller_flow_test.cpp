// The level controller's flow: losing to the holes with the continue offer, winning by
// clearing every path, what a result saves, the start of a level (hint, attempts, a level
// that cannot be loaded) and the back key.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "game/art/game_templates.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_frame.h"
#include "game/dialogs/dialog_layer.h"
#include "game/dialogs/dialog_templates.h"
#include "game/level/c_progress.h"
#include "game/level/guide.h"
#include "game/level/guide_controller.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/level_controller.h"
#include "tests/game/core/support/chain_fixture.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using testing::TempSettings;

// Runs sixty frames for each second asked for. Adding a half before the cast rounds to the nearest
// frame, so 0.2 seconds gives 12 frames even if the product lands just under 12.
void Step(engine::Engine& e, float seconds) {
  for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5f); ++f) e.Iterate(engine::Engine::kHeadlessFrame);
}

// The dialog layer with plain dialogs for the types the level opens.
DialogController& AddDialogs(engine::Scene& scene) {
  DialogTemplates::Register();
  for (const char* name : {"LevelTestPause", "LevelTestContinue", "LevelTestComplete"})
    engine::Templates::Register(name, [](engine::GameObject& root) {
      Dialog& dialog = root.AddComponent<Dialog>();
      BuildDialogFrame(root, dialog, {{560, 400}, "Plain", ""});
    });
  DialogController& dialogs = *MakeDialogLayer(scene).controller;
  // The table is indexed by the value of the dialog type, so each name has to go into the slot of
  // its own type. PromoteQuit is the slot that carries the offer to continue.
  dialogs.baseDialogs[static_cast<size_t>(DialogType::Pause)] = {"LevelTestPause"};
  dialogs.baseDialogs[static_cast<size_t>(DialogType::PromoteQuit)] = {"LevelTestContinue"};
  dialogs.baseDialogs[static_cast<size_t>(DialogType::Complete)] = {"LevelTestComplete"};
  return dialogs;
}

// A controller with its score bar and no chains: the counters alone.
MainController& BareLevel(engine::Scene& scene, int paths = 1) {
  engine::GameObject& score = scene.CreateObject("ScoreNumber");
  // The score reaches its bar through this pointer, and the star checks read the reached marks
  // through it too, so it has to be set before a test adds score.
  score.AddComponent<ScoreNumber>().progress = &score.AddComponent<CProgress>();
  MainController& level = scene.CreateObject("MainController").AddComponent<MainController>();
  // Set by hand because no level data is loaded here. A win needs OnCompletePath for this many
  // paths; a test that loads a level passes 0 and lets the load fill it in.
  level.numPaths = paths;
  return level;
}

TEST(LevelLossFlow, TheFifthBallOffersToContinueAndTheEighthTwoSecondsLaterLoses) {
  // The early balls are lost at once, then wait seconds pass, then the late ones are lost. offered
  // is checked before the wait, lost after the last ball.
  struct Case {
    const char* name;
    int early;
    float wait;
    int late;
    bool offered;
    bool lost;
  } cases[] = {
      {"four change nothing", 4, 3, 0, false, false},
      {"the eighth after two seconds ends it", 5, 2.1f, 3, true, true},
      {"an eighth within two seconds never does", 5, 1, 6, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Locals are destroyed in reverse order, so the temporary settings, declared first, stay in
    // place until the engine and its scene are gone. Each case gets its own set.
    TempSettings settings;
    engine::Engine e;
    GameState::Reset();
    DialogController& dialogs = AddDialogs(e.scene());
    MainController& level = BareLevel(e.scene());
    e.Iterate(engine::Engine::kHeadlessFrame);
    for (int i = 0; i < c.early; ++i) level.IncreaseFallingHole();
    EXPECT_EQ(dialogs.IsDialogShowing(DialogType::PromoteQuit), c.offered);
    Step(e, c.wait);
    // Counts add up across the wait: 5 + 3 makes the eighth ball fall after 2.1 seconds, which
    // ends the level. In the last case the eighth falls after one second, and the level goes on
    // even though 5 + 6 = 11 balls are lost in all.
    for (int i = 0; i < c.late; ++i) level.IncreaseFallingHole();
    EXPECT_EQ(level.status == MainController::Status::Completed, c.lost);
    EXPECT_EQ(dialogs.IsDialogShowing(DialogType::Complete), c.lost);
    // No case clears a path, so a finished level here must be a loss.
    EXPECT_FALSE(level.isWin);
  }
}

// The win is settled when the path clears, but the result waits for the bonus, three seconds away.
// Five balls lost at once and three more 2.5 seconds later would normally lose the level; here
// they must not even raise the offer to continue.
TEST(LevelLossFlow, AWinWaitingForItsBonusDisplayIsNotUndoneByLostBalls) {
  TempSettings settings;
  engine::Engine e;
  GameState::Reset();
  DialogController& dialogs = AddDialogs(e.scene());
  MainController& level = BareLevel(e.scene());
  e.Iterate(engine::Engine::kHeadlessFrame);
  // Has to come before OnCompletePath. With no bonus time pending, clearing the last path
  // completes the level at once, which the result tests further down rely on.
  level.SetCompleteTime(engine::Time::time + 3.0f);
  level.OnCompletePath(0);
  for (int i = 0; i < 5; ++i) level.IncreaseFallingHole();
  EXPECT_FALSE(dialogs.IsDialogShowing(DialogType::PromoteQuit));
  Step(e, 2.5f);
  for (int i = 0; i < 3; ++i) level.IncreaseFallingHole();
  // 2.5 + 1 = 3.5 seconds have now passed, beyond the 3 the bonus needed.
  Step(e, 1);
  EXPECT_EQ(level.status, MainController::Status::Completed);
  EXPECT_TRUE(level.isWin);
}

TEST(LevelWinFlow, TwoPathsWinWhenBothAreClearAndTheSlowerBonusHasShown) {
  TempSettings settings;
  engine::Engine e;
  GameState::Reset();
  MainController& level = BareLevel(e.scene(), 2);
  e.Iterate(engine::Engine::kHeadlessFrame);
  const float now = engine::Time::time;
  level.SetCompleteTime(now + 3.0f);
  level.OnCompletePath(0);
  Step(e, 1);
  EXPECT_FALSE(level.isWin) << "one path of two";
  // One second in, this asks for an end at 2.5 seconds, before the 3 already set. The later of the
  // two times has to stand, so a second call must not shorten the wait.
  level.SetCompleteTime(engine::Time::time + 1.5f);  // the second bonus ends first
  level.OnCompletePath(1);
  // The win is decided as soon as both paths are clear, while status stays Playing until the wait
  // is over. Code that needs the finished level must look at status, not isWin.
  EXPECT_TRUE(level.isWin);
  // 1 + 1.9 = 2.9 seconds, just short of the first path's 3; the further 0.2 below makes 3.1, just
  // past it.
  Step(e, 1.9f);
  EXPECT_EQ(level.status, MainController::Status::Playing) << "the first path's bonus still shows";
  Step(e, 0.2f);
  EXPECT_EQ(level.status, MainController::Status::Completed);
}

TEST(LevelResult, AWinSavesTheBestStarsAndUnlocksTheNextLevelOnlyFromTheFrontier) {
  // With marks at 350, 650 and 950, a score of 700 earns two stars, 1000 earns three and 400 earns
  // one, which must not replace a stored three. Only the first case wins the level that equals
  // unlocked, so only there does the unlocked level move, from 4 to 5.
  struct Case {
    const char* name;
    int level, unlocked, storedStars, score;
    bool win;
    int starsAfter, unlockedAfter;
  } cases[] = {
      {"the frontier level unlocks the next", 4, 4, 0, 700, true, 2, 5},
      {"a replay keeps the frontier", 2, 5, 1, 1000, true, 3, 5},
      {"fewer stars than before keep the best", 3, 5, 3, 400, true, 3, 5},
      {"a loss saves nothing", 4, 4, 0, 1000, false, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempSettings settings;
    LevelController::SetUnlockLevel(c.unlocked);
    LevelController::SetNumStar(c.level, c.storedStars);
    // Writes the starting progress out, so the loss case can find it unchanged once the settings
    // are reopened.
    settings.store().Save();
    {
      // The engine and level live only inside this block. They are gone before the settings are
      // reopened, so the checks after it see what was stored and not values held by a running
      // level.
      engine::Engine e;
      GameState::Reset();
      MainController& level = BareLevel(e.scene());
      level.level = c.level;
      e.Iterate(engine::Engine::kHeadlessFrame);
      ScoreNumber::instance->AddScore(c.score);  // marks at 350, 650 and 950 of 1000
      if (c.win)
        level.OnCompletePath(0);
      else
        level.OnComplete();
      EXPECT_EQ(level.status, MainController::Status::Completed);
      // A loss earns nothing whatever the score: the loss case has 1000 points, enough for all
      // three marks.
      EXPECT_EQ(level.StarsEarned(), c.win ? ScoreNumber::instance->progress->GetReachedTarget() : 0);
      EXPECT_EQ(level.resultScore, c.score);
    }
    settings.Reopen();
    EXPECT_EQ(LevelController::GetNumStar(c.level), std::max(c.starsAfter, c.storedStars));
    EXPECT_EQ(LevelController::GetUnlockLevel(), c.unlockedAfter);
  }
}

TEST(LevelResult, TheResultDialogOpensWithTheStarsScoreAndOutcome) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    TempSettings settings;
    engine::Engine e;
    GameState::Reset();
    DialogTemplates::Register();
    LevelDialogTemplates::Register();
    // Uses the level's real dialogs in place of the plain ones, because the checks read fields
    // that only a CompleteDialog has.
    DialogController& dialogs = *MakeDialogLayer(e.scene()).controller;
    LevelDialogTemplates::UseLevelDialogs(dialogs);
    MainController& level = BareLevel(e.scene());
    e.Iterate(engine::Engine::kHeadlessFrame);
    ScoreNumber::instance->AddScore(720);
    if (win)
      level.OnCompletePath(0);
    else
      level.OnComplete();
    level.OnComplete();  // asked again: still one result
    e.Iterate(engine::Engine::kHeadlessFrame);
    // The cast gives null both when no dialog is open and when another type is, so the assertion
    // below has to stop the test before any field is read.
    const auto* result = dynamic_cast<const CompleteDialog*>(dialogs.current.get());
    ASSERT_NE(result, nullptr);
    // 720 passes 350 and 650 but not 950. The dialog is given these two stars on a loss as well,
    // unlike StarsEarned, which is 0 then.
    EXPECT_EQ(result->numStars, 2);
    EXPECT_EQ(result->score, 720);
    EXPECT_EQ(result->isWin, win);
    EXPECT_EQ(dialogs.dialogs().size(), 1u);
  }
}

// A one-path level started as the game starts it, with the level number given.
class NumberedLevel {
 public:
  // The shared static state is reset before anything is built, since it outlasts a single engine
  // and a test may start several levels in a row. The extra text goes into the level description,
  // and the number is passed separately, so the same content can start as any level.
  NumberedLevel(int number, std::string_view extra = "") {
    GameState::Reset();
    SphereController::ResetStaticsForTests();
    CreateMonoUtils(e.scene());
    guides = &e.scene().CreateObject("Guides").AddComponent<GuideController>();
    engine::GameObject& panel = e.scene().CreateObject("SwitchHint");
    // The hint's content starts inactive, so if the hint shows, the level start opened it.
    engine::GameObject& content = e.scene().CreateObject("Content", &panel.transform());
    content.SetActive(false);
    Guide& guide = panel.AddComponent<Guide>();
    guide.type = Guide::Type::TipSwitchBalls;
    guide.content = &content;
    LevelLoadResult loaded =
        LoadLevelText(test::OnePathLevel(R"([{"listBalls": "1 2 3"}])", extra), "numbered", RegisteredTemplates());
    EXPECT_TRUE(loaded.ok());
    // main stays null when the load fails. The expectation above records the failure without
    // stopping, so a caller may read main only after a load that worked.
    if (loaded.ok()) main = &StartChainLevel(e.scene(), std::make_shared<const Attacks>(*loaded.attacks), number);
    // The level start has run by the end of this frame, so callers can check hints and attempts as
    // soon as the constructor returns.
    e.Iterate(engine::Engine::kHeadlessFrame);
  }
  // guides and main point at components in this engine's scene, so they hold only as long as this
  // object lives.
  engine::Engine e;
  GuideController* guides = nullptr;
  MainController* main = nullptr;
};

TEST(LevelStart, TheSwitchBallsHintFollowsTheLevelNumber) {
  // Level 3 shows the hint even after it was dismissed, but not with boss 2. Level 24 shows
  // nothing even to a player who never dismissed it. Levels 12 and 25 show it until it is
  // dismissed.
  struct Case {
    int level;
    bool bossTwo, dismissedBefore, shows;
  } cases[] = {
      {3, false, true, true},    {3, false, false, true},  {3, true, false, false},  {24, false, false, false},
      {25, false, true, false},  {25, false, false, true}, {12, false, true, false}, {12, false, false, true},
      {20, false, false, true},  {21, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(MainController::ShowsSwitchBallsHint(c.level, c.bossTwo, c.dismissedBefore), c.shows)
        << "boss 2 " << c.bossTwo << ", dismissed " << c.dismissedBefore;
  }
  // The rule as a level start applies it: level 3 again after dismissing, level 24 never.
  TempSettings settings;
  // Dismissed beforehand, so level 3 can show the hint only through its rule of repeating it.
  Guide::SetDone(Guide::Type::TipSwitchBalls, true);
  for (int number : {3, 24}) {
    SCOPED_TRACE(number);
    NumberedLevel start(number);
    EXPECT_EQ(start.guides->IsShowing(Guide::Type::TipSwitchBalls), number == 3);
  }
}

TEST(LevelStart, EveryStartCountsOneAttemptOfThatLevel) {
  TempSettings settings;
  // Each pass builds a level and destroys it before the next, so two full starts of level 9 are
  // counted. Level 10 is started once, to show that counts are kept by level number.
  for (int i = 0; i < 2; ++i) NumberedLevel start(9);
  NumberedLevel other(10);
  EXPECT_EQ(Corvane::UtilsProgress::GetNumAttempts(9), 2);
  EXPECT_EQ(Corvane::UtilsProgress::GetNumAttempts(10), 1);
  EXPECT_EQ(other.main->level, 10);
  EXPECT_FALSE(GameState::pauseGame);
}

TEST(LevelStart, ALevelThatCannotBeLoadedIsLoggedAndTheMapOpens) {
  // The last case is valid JSON with a path and an attack, so it has to be refused for its ball
  // count and not for its form. For the missing file the folder exists and is empty.
  struct Case {
    const char* name;
    const char* fileText;  // null: no file at all
  } cases[] = {{"missing", nullptr},
               {"not JSON", "{ paths: oops"},
               {"no paths", R"({"attacks": []})"},
               {"a billion balls", R"({"paths": [{"nodes": [[0, 0], [1, 0]]}],
                                       "attacks": [{"ballFrom": 1000000000, "ballTo": 1000000000}]})"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempSettings settings;
    LevelController::SetCurrentLevel(7);
    const std::filesystem::path dir = settings.folder() / "levels";
    std::filesystem::create_directories(dir);
    if (c.fileText) std::ofstream(LevelFilePath(dir, 7)) << c.fileText;

    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level lvl, std::string_view line) {
      if (lvl == engine::Log::Level::Error) errors.emplace_back(line);
    });
    engine::Engine e;
    bool mapOpened = false;
    e.RegisterScene(MainController::kMapSceneIndex, "Map", [&](engine::Scene&) { mapOpened = true; });
    GameState::Reset();
    MainController& level = e.scene().CreateObject("MainController").AddComponent<MainController>();
    level.loadCurrentLevel = true;
    level.levelsDir = dir;
    Step(e, 0.2f);
    // The sink writes into errors, which belongs to this pass of the loop, so it has to be removed
    // before that vector goes away.
    engine::Log::SetSink(nullptr);

    EXPECT_TRUE(mapOpened);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(Corvane::UtilsProgress::GetNumAttempts(7), 0) << "nothing was played";
  }
}

TEST(LevelStart, APlayableCurrentLevelIsLoadedFromItsFile) {
  TempSettings settings;
  LevelController::SetCurrentLevel(6);
  const std::filesystem::path dir = settings.folder() / "levels";
  std::filesystem::create_directories(dir);
  std::ofstream(LevelFilePath(dir, 6)) << test::OnePathLevel(R"([{"listBalls": "1 2 3"}])");
  engine::Engine e;
  GameState::Reset();
  SphereController::ResetStaticsForTests();
  // Here the controller builds the level itself, so the templates and the holder have to exist
  // before the first frame runs.
  RegisterGameTemplates();
  CreateMonoUtils(e.scene());
  // Starts with 0 paths, so the 1 checked at the end can come only from the file.
  MainController& level = BareLevel(e.scene(), 0);
  level.loadCurrentLevel = true;
  level.levelsDir = dir;
  // Balls arrive some time after the start. The loop ends at the first one counted, and the cap of
  // 1800 frames, thirty seconds of play, turns a level that never sends a ball into a failure
  // instead of an endless run.
  for (int f = 0; f < 1800 && level.GetTotalBalls() == 0; ++f) e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(level.level, 6);
  EXPECT_EQ(level.numPaths, 1);
  EXPECT_EQ(level.status, MainController::Status::Playing);
  EXPECT_GT(level.GetTotalBalls(), 0);
  EXPECT_EQ(Corvane::UtilsProgress::GetNumAttempts(6), 1);
}

TEST(LevelBackKey, BackOpensThePauseDialogDuringPlayOnly) {
  TempSettings settings;
  engine::Engine e;
  GameState::Reset();
  DialogController& dialogs = AddDialogs(e.scene());
  MainController& level = BareLevel(e.scene());
  // The key is down for a single frame and then released, so one call is one press. The 0.6
  // seconds after it leave time for a dialog to open or close before the next press.
  auto pressBack = [&] {
    e.input().PushKeyDown(engine::Key::Back);
    e.Iterate(engine::Engine::kHeadlessFrame);
    e.input().PushKeyUp(engine::Key::Back);
    Step(e, 0.6f);
  };
  e.Iterate(engine::Engine::kHeadlessFrame);
  pressBack();
  EXPECT_TRUE(dialogs.IsDialogShowing(DialogType::Pause));
  pressBack();  // the pause dialog takes this one and closes
  EXPECT_FALSE(dialogs.IsDialogShowing());
  // Finishing the level opens the result dialog, which is closed before the last press. Left open,
  // it could take that press, as the pause dialog did, and the test would say nothing about the
  // level.
  level.OnComplete();
  Step(e, 0.6f);
  dialogs.CloseCurrentDialog();
  Step(e, 0.6f);
  pressBack();
  EXPECT_FALSE(dialogs.IsDialogShowing(DialogType::Pause)) << "the level is over";
}

}  // namespace
}  // namespace zindra
