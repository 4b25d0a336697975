// The chains within the level: balls lost into the hole, paths cleared with their bonus,
// backward and pause, the loss rule, and the per-frame trace.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/core/trace_writer.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using test::ChainFixture;
using test::OnePathLevel;
using test::TwoPathLevel;
using T = BallType;

void Settle(ChainFixture& level, int path = 0) {
  ASSERT_TRUE(level.StepUntil(
      [&] {
        const SphereController& chain = level.chain(path);
        return chain.completeSpawning && chain.At(0) && chain.At(0)->speed <= chain.defaultSpeed;
      },
      1800));
}

// Explodes the front run until only the pusher is left; it goes off at the front by itself.
void ClearPath(ChainFixture& level, int path) {
  SphereController& chain = level.chain(path);
  while (chain.Count() > 0 && chain.At(0)->type != T::Pusher) {
    chain.ExplodeBalls(chain.At(0)->GetTheSames());
    level.Step();
  }
  level.Step();
}

TEST(ChainHole, EveryBallButThePusherCountsIntoTheHole) {
  struct Case {
    const char* listBalls;
    int lost;  // the tokens and the first token's extra head
  } cases[] = {{"1 2 3", 4}, {"h b u v", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listBalls);
    ChainFixture level(OnePathLevel(R"([{"listBalls": ")" + std::string(c.listBalls) + R"("}])", R"("speed": 3, )"));
    ASSERT_TRUE(level.StepUntil([&] { return level.chain().completeSpawning && level.chain().Count() == 0; }, 3000));
    EXPECT_EQ(level.main().numBallFallHoles, c.lost);
  }
}

TEST(ChainHole, ALevelLostToTheHoleStaysLostWhenItsPathEmpties) {
  // Balls a second apart: the eighth falls three seconds after the fifth.
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 2 3 4 5 1 2 3 4"}])"));
  MainController& main = level.main();
  ASSERT_TRUE(level.StepUntil([&] { return main.status == MainController::Status::Completed; }, 120 * 60));
  EXPECT_EQ(main.numBallFallHoles, 8);
  EXPECT_FALSE(main.isWin);
  ASSERT_TRUE(level.StepUntil([&] { return level.chain().Count() == 0; }, 600));
  EXPECT_FALSE(main.isWin);
}

TEST(ChainHole, TheSmokeWarnsWhileTheFrontBallIsCloseToTheHole) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 2 3 4 5 1 2 3"}])", R"("speed": 2, )"));
  SphereController& chain = level.chain();
  ASSERT_TRUE(level.StepUntil([&] { return chain.smokeHole.get() != nullptr; }, 3000));
  EXPECT_LT(chain.iskhoangcach, 2.5f);
  EXPECT_EQ(chain.iskhoangcach, std::nearbyint(chain.iskhoangcach * 100) / 100);
  ASSERT_TRUE(level.StepUntil([&] { return chain.Count() == 0; }, 3000));
  level.StepSeconds(0.4f);
  EXPECT_EQ(chain.smokeHole.get(), nullptr) << "no ball left to warn about";
}

TEST(LevelLoss, TheFifthLostBallArmsTheLossAndTheEighthEndsTheLevelTwoSecondsOnOrLater) {
  struct Case {
    const char* name;
    int early;          // lost balls, the fifth among them
    float wait;         // seconds before the rest
    int late;           // lost balls after the wait
    bool completed;
  } cases[] = {
      {"four change nothing", 4, 3, 0, false},
      {"the eighth after two seconds ends it", 5, 2.1f, 3, true},
      {"an eighth too soon never does", 5, 1, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    GameState::Reset();
    MainController& level = e.scene().CreateObject("MainController").AddComponent<MainController>();
    for (int i = 0; i < c.early; ++i) level.IncreaseFallingHole();
    for (int f = 0; f < static_cast<int>(c.wait * 60); ++f) e.Iterate(engine::Engine::kHeadlessFrame);
    for (int i = 0; i < c.late; ++i) level.IncreaseFallingHole();
    EXPECT_EQ(level.status == MainController::Status::Completed, c.completed);
    EXPECT_FALSE(level.isWin);
  }
}

TEST(ChainCompletion, ALevelIsWonWhenEveryPathIsClearAfterItsBonusDisplay) {
  ChainFixture level(TwoPathLevel(R"([{"listBalls": "1 1"}])"));
  Settle(level, 0);
  Settle(level, 1);
  MainController& main = level.main();
  const int before = ScoreNumber::instance->Number();

  ClearPath(level, 0);
  EXPECT_EQ(level.chain(0).Count(), 0);
  EXPECT_EQ(main.numCompletePaths, 1);
  EXPECT_FALSE(main.isWin);

  ClearPath(level, 1);
  const float cleared = engine::Time::time;
  EXPECT_EQ(main.numCompletePaths, 2);
  EXPECT_TRUE(main.isWin);
  EXPECT_EQ(main.status, MainController::Status::Playing) << "the bonus display runs first";
  // Each path's bonus shows 1000 points every 0.2 s, and the result waits 1.3 s past the later.
  const float points = std::round((main.completeTime - cleared - 1.3f) / 0.2f);
  ASSERT_GE(points, 1);
  level.StepSeconds(main.completeTime - cleared + 0.05f);
  EXPECT_EQ(main.status, MainController::Status::Completed);

  level.StepSeconds(3);
  const int explosions = 2 * 156 + 2 * 10000;  // a run of three and the pusher on each path
  const int bonus = ScoreNumber::instance->Number() - before - explosions;
  EXPECT_EQ(bonus % 1000, 0);
  EXPECT_GE(bonus, 1000 * static_cast<int>(points));
}

TEST(ChainCompletion, APathClearedBeforeItsLastWaveIsNotComplete) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 1"}, {"delay": 30, "listBalls": "2 2"}])"));
  SphereController& chain = level.chain();
  ASSERT_TRUE(level.StepUntil([&] { return chain.Count() == 4; }, 1200));
  level.StepSeconds(1);
  chain.ExplodeBalls(chain.At(0)->GetTheSames());  // the pusher is left and goes off at the front
  ASSERT_TRUE(level.StepUntil([&] { return chain.Count() == 0 || chain.At(0)->type != T::Pusher; }, 60));
  EXPECT_EQ(level.main().numCompletePaths, 0);
  // With no ball left, the next wave does not wait out its delay.
  ASSERT_TRUE(level.StepUntil([&] { return chain.Count() > 0; }, 60));
  EXPECT_EQ(chain.At(0)->type, T::Sphere2);
}

TEST(ChainCompletion, TheBonusPointsWalkToTheHoleEvenOverLongSegments) {
  // Two nodes 60 apart: 20 waypoints 3 units apart, longer than the 2-unit bonus step.
  ChainFixture level(R"({"paths": [{"nodes": [[-30, 0], [30, 0]]}], "attacks": []})");
  level.Step();
  SphereController& chain = level.chain();
  const WaypointPath& path = chain.Waypoints();
  ASSERT_EQ(path.Count(), 20);
  std::vector<engine::Vec3> points = chain.CompletionBonusPoints(path[0], 0);
  ASSERT_GT(points.size(), 2u);
  for (size_t i = 1; i < points.size(); ++i) {
    const float step = points[i].x - points[i - 1].x;
    EXPECT_GT(step, 0.9f) << i;
    EXPECT_LE(step, 2.001f) << i;
  }
  EXPECT_GT(points.back().x, path[path.Count() - 1].x - 2.001f);
}

TEST(ChainBoosters, BackwardRollsEveryGroupBackThenRestoresWhatWasMoving) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "3 4 4 4 5 1"}])"));
  Settle(level);
  SphereController& chain = level.chain();
  chain.ExplodeBalls(chain.At(2)->GetTheSames());  // 3 3 stopped | 5 1 pusher moving
  Sphere* front = chain.At(0);
  Sphere* back = chain.At(2);
  ASSERT_EQ(front->speed, 0);

  level.main().Backward();
  level.Step();
  EXPECT_TRUE(GameState::IsBackwarding());
  for (Sphere* head : {front, back}) {
    EXPECT_EQ(head->Direction(), -1);
    EXPECT_FLOAT_EQ(head->speed, Sphere::BACKWARD_SPEED);
  }
  EXPECT_EQ(chain.At(3)->Direction(), -1) << "followers copy their head";
  const float along = back->GetDistanceToBegin();
  level.StepSeconds(0.5f);
  EXPECT_LT(back->GetDistanceToBegin(), along) << "toward the entrance";

  level.StepSeconds(Const::BACKWARD_TIME);
  EXPECT_TRUE(GameState::IsNormal());
  EXPECT_EQ(front->Direction(), 1);
  EXPECT_EQ(front->speed, 0) << "a stopped group stays stopped";
  EXPECT_EQ(back->Direction(), 1);
  EXPECT_FLOAT_EQ(back->speed, chain.defaultSpeed);
}

// The backward can begin in the frame after the spawner made a new head at the entrance,
// before that head has had its first frame and taken its entry speed. It must roll back with
// the rest and come in once the backward ends: left standing at the entrance it would keep
// the spawner waiting for room, and the level could be neither won nor lost.
TEST(ChainBoosters, AHeadMadeJustBeforeABackwardRollsInWhenItEnds) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 2 3"}])"));
  SphereController& chain = level.chain();
  ASSERT_TRUE(level.StepUntil([&] { return chain.Count() > 0; }, 600));
  Sphere* head = chain.At(0);

  level.main().Backward();
  level.Step();
  EXPECT_EQ(head->Direction(), -1);
  EXPECT_FLOAT_EQ(head->speed, Sphere::BACKWARD_SPEED);

  level.StepSeconds(Const::BACKWARD_TIME + 0.1f);
  ASSERT_TRUE(GameState::IsNormal());
  EXPECT_EQ(head->Direction(), 1);
  EXPECT_GT(head->speed, 0);
  EXPECT_TRUE(level.StepUntil([&] { return chain.completeSpawning; }, 600)) << "the spawner goes on";
}

TEST(ChainBoosters, PauseHoldsEveryBallForFiveSecondsThenTheChainRollsOn) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 2 3 1 2 3"}])"));
  Settle(level);
  SphereController& chain = level.chain();
  level.main().PauseByItem();
  level.Step();
  std::vector<engine::Vec3> held;
  for (const auto& ball : chain.spheres) held.push_back(ball->transform().position());

  level.StepSeconds(Const::PAUSE_TIME - 0.2f);
  EXPECT_TRUE(GameState::pauseByItem);
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(chain.spheres[i]->transform().position(), held[i]) << i;

  level.StepSeconds(0.3f);
  EXPECT_FALSE(GameState::pauseByItem);
  EXPECT_FLOAT_EQ(chain.At(0)->speed, chain.defaultSpeed) << "its tail is the pusher";
  level.Step(3);
  EXPECT_NE(chain.At(0)->transform().position(), held[0]);
}

TEST(ChainTrace, ALineListsThePlayStateTheBallsFrontToBackAndTheShots) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 h 3i2"}])"));
  Settle(level);
  SphereController& chain = level.chain();
  level.FireAt(T::Sphere2, *chain.At(0));

  const nlohmann::json line = nlohmann::json::parse(TraceFrameJson(42));
  EXPECT_EQ(line["frame"], 42);
  EXPECT_EQ(line["state"], nlohmann::json::array({"Normal", "Flying"}));
  ASSERT_EQ(line["paths"].size(), 1u);
  const nlohmann::json& balls = line["paths"][0]["balls"];
  ASSERT_EQ(static_cast<int>(balls.size()), chain.Count());
  const char* types[] = {"Sphere1", "Sphere1", "Hidden", "Sphere3", "Pusher"};
  for (int i = 0; i < chain.Count(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& ball = balls[static_cast<size_t>(i)];
    EXPECT_EQ(ball["type"], types[i]);
    EXPECT_EQ(ball["status"], "Moving");
    EXPECT_EQ(ball["pathIndex"], chain.At(i)->pathIndex);
    EXPECT_EQ(ball["head"], i == 0);
    EXPECT_NEAR(ball["x"].get<double>(), chain.At(i)->transform().position().x, 1e-4);
  }
  EXPECT_TRUE(balls[2].contains("hiddenType"));
  EXPECT_EQ(balls[3]["ice"], 2);
  ASSERT_EQ(line["flying"].size(), 1u);
  EXPECT_EQ(line["flying"][0]["type"], "Sphere2");
}

}  // namespace
}  // namespace zindra
