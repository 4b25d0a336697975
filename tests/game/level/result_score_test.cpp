// The result's score is the score the bar ends on: the result waits for every bonus still
// flying to the score, and nothing the board does afterwards changes it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/app/level_summary.h"
#include "game/app/run_summary.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_layer.h"
#include "game/dialogs/dialog_templates.h"
#include "game/level/bonus_flight.h"
#include "game/level/c_progress.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/score_number.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/progress/level_controller.h"
#include "tests/game/core/support/chain_fixture.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using testing::TempSettings;

void AddResultDialogs(engine::Scene& scene) {
  DialogTemplates::Register();
  LevelDialogTemplates::Register();
  LevelDialogTemplates::UseLevelDialogs(*MakeDialogLayer(scene).controller);
}

// The result dialog as the level controller filled it; null while none is up.
const CompleteDialog* ResultDialog() {
  return dynamic_cast<const CompleteDialog*>(DialogController::instance->current.get());
}

int Score() { return ScoreNumber::instance->Number(); }

// Level 4, the highest unlocked, with its score bar (marks at 350, 650 and 950 of 1000),
// the result dialog and no chains; bonuses fly from kBonusFrom to a score display
// kFlightSeconds away.
struct BarLevel {
  static constexpr engine::Vec3 kBonusFrom{1, -5, 0};
  static constexpr float kFlightSeconds = 2.5f;
  static constexpr int kNumber = 4;

  BarLevel() {
    GameState::Reset();
    LevelController::SetUnlockLevel(kNumber);
    AddResultDialogs(e.scene());
    engine::GameObject& score = e.scene().CreateObject("ScoreNumber");
    score.AddComponent<ScoreNumber>().progress = &score.AddComponent<CProgress>();
    engine::GameObject& target = e.scene().CreateObject("ScoreTarget");
    target.transform().SetPosition(kBonusFrom + engine::Vec3{0, kFlightSeconds * kBonusFlightSpeed, 0});
    e.scene().CreateObject("Holder").AddComponent<MonoUtils>().scoreMoveTarget = &target;
    main = &e.scene().CreateObject("MainController").AddComponent<MainController>();
    main->numPaths = 1;
    main->level = kNumber;
    Step(1.0f / 60);
  }
  ~BarLevel() { GameState::Reset(); }

  void Step(float seconds) {
    for (long f = 0; f < std::lround(seconds * 60); ++f) e.Iterate(engine::Engine::kHeadlessFrame);
  }

  TempSettings settings;
  engine::Engine e;
  MainController* main = nullptr;
};

// 400 on the bar is one star; 200 landing soon and 300 landing last make it 900 and two.
TEST(ResultScore, TheResultWaitsForEveryBonusInTheAirAndShowsTheScoreTheBarEndsOn) {
  struct Case {
    const char* name;
    void (*end)(MainController&);
    bool win;
  } cases[] = {
      {"the last path cleared, its display over before the bonus lands",
       [](MainController& l) {
         l.SetCompleteTime(engine::Time::time + 0.5f);
         l.OnCompletePath(0);
       },
       true},
      {"a boss beaten", [](MainController& l) { l.OnWin(); }, true},
      {"lost to the holes", [](MainController& l) { l.OnComplete(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarLevel level;
    MainController& main = *level.main;
    ScoreNumber::instance->AddScore(400);
    main.GiveCompliment(BarLevel::kBonusFrom, 300);
    main.GiveCompliment(BarLevel::kBonusFrom + engine::Vec3{0, 0.8f * BarLevel::kFlightSeconds * kBonusFlightSpeed, 0},
                        200);
    c.end(main);
    level.Step(BarLevel::kFlightSeconds - 0.1f);
    EXPECT_EQ(main.status, MainController::Status::Completed) << "the outcome is decided";
    EXPECT_FALSE(main.HasResult()) << "but 300 are still in the air";
    EXPECT_EQ(ResultDialog(), nullptr);
    EXPECT_EQ(main.StarsEarned(), 0);
    EXPECT_EQ(Score(), 600);

    level.Step(0.2f);
    ASSERT_TRUE(main.HasResult());
    EXPECT_EQ(Score(), 900);
    EXPECT_EQ(main.resultScore, 900);
    EXPECT_EQ(main.numStars, 2);
    EXPECT_EQ(main.StarsEarned(), c.win ? 2 : 0);
    level.Step(1.0f / 60);
    const CompleteDialog* dialog = ResultDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->score, 900);
    EXPECT_EQ(dialog->numStars, 2);
    EXPECT_EQ(dialog->isWin, c.win);
    EXPECT_EQ(LevelController::GetNumStar(BarLevel::kNumber), c.win ? 2 : 0);
    EXPECT_EQ(LevelController::GetUnlockLevel(), BarLevel::kNumber + (c.win ? 1 : 0));
    RunSummary summary;
    FillLevelSummary(summary);
    EXPECT_EQ(summary.score, 900);
    EXPECT_EQ(summary.stars, c.win ? 2 : 0);
    EXPECT_EQ(summary.result, c.win ? "won" : "lost");
  }
}

// The rest of a lost chain rolling in can still explode and earn bonuses; by then the
// result is out, and the bar must not climb past the score the dialog shows.
TEST(ResultScore, AfterTheResultTheScoreIsFinal) {
  BarLevel level;
  MainController& main = *level.main;
  ScoreNumber::instance->AddScore(620);
  main.OnComplete();
  ASSERT_TRUE(main.HasResult()) << "nothing in the air: the result comes at once";

  ScoreNumber::instance->AddScore(156);
  main.GiveCompliment(BarLevel::kBonusFrom, 1000);
  main.OnComplete();  // asked again
  level.Step(BarLevel::kFlightSeconds + 1);
  EXPECT_EQ(Score(), 620);
  EXPECT_FLOAT_EQ(ScoreNumber::instance->progress->Current(), 620);
  EXPECT_EQ(ScoreNumber::instance->progress->GetReachedTarget(), 1) << "no mark lit after the result";
  EXPECT_EQ(main.resultScore, 620);
  ASSERT_NE(ResultDialog(), nullptr);
  EXPECT_EQ(ResultDialog()->score, 620);
  EXPECT_EQ(DialogController::instance->dialogs().size(), 1u) << "one result";
}

void Settle(test::ChainFixture& level) {
  ASSERT_TRUE(level.StepUntil(
      [&] {
        const SphereController& chain = level.chain();
        return chain.completeSpawning && chain.At(0) && chain.At(0)->speed <= chain.defaultSpeed;
      },
      1800));
}

// The player's case: the path's hole is far from the score display, so the last of the
// path's bonuses is still flying when the bonus display's time is up.
TEST(ResultScore, EveryBonusOfTheLastPathCountsInTheResultAndOnlyOnce) {
  TempSettings settings;
  test::ChainFixture level(test::OnePathLevel(R"([{"listBalls": "1 1"}])"));
  AddResultDialogs(level.engine().scene());
  Settle(level);
  MainController& main = level.main();
  SphereController& chain = level.chain();
  const int before = Score();
  while (chain.Count() > 0 && chain.At(0)->type != BallType::Pusher) {
    chain.ExplodeBalls(chain.At(0)->GetTheSames());
    level.Step();
  }
  level.Step();
  ASSERT_TRUE(main.isWin);
  const float cleared = engine::Time::time;
  const int points = static_cast<int>(std::lround((main.completeTime - cleared - 1.3f) / 0.2f));
  ASSERT_GE(points, 1);

  ASSERT_TRUE(level.StepUntil([&] { return main.HasResult(); }, 10 * 60));
  const int explosions = 156 + 10000;  // the run of three and the pusher
  EXPECT_EQ(Score() - before, explosions + 1000 * points) << "every bonus landed before the result";
  EXPECT_EQ(main.resultScore, Score());
  level.Step();
  ASSERT_NE(ResultDialog(), nullptr);
  EXPECT_EQ(ResultDialog()->score, Score());

  level.StepSeconds(5);
  EXPECT_EQ(main.resultScore - before, explosions + 1000 * points) << "nothing landed twice or late";
  EXPECT_EQ(Score(), main.resultScore);
  RunSummary summary;
  FillLevelSummary(summary);
  EXPECT_EQ(summary.score, main.resultScore);
}

}  // namespace
}  // namespace zindra
