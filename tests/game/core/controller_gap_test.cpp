// Explosions and the gaps they leave: the group ahead stops, or rolls back when the balls on
// both sides go together, and a roll back that completes a run sets it off too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using test::ChainFixture;
using test::OnePathLevel;
using T = BallType;

// A written wave, spawned and rolling at its normal speed.
ChainFixture& Settle(ChainFixture& level) {
  // EXPECT is used because ASSERT cannot return from a function that gives back a value. A chain
  // that fails to settle is reported, and the test carries on.
  EXPECT_TRUE(level.StepUntil(
      [&] {
        const SphereController& chain = level.chain();
        // The end of spawning is not enough, as the front ball may still be rolling in faster than
        // defaultSpeed. The check on At(0) guards the dereference while the list has no front
        // ball.
        return chain.completeSpawning && chain.At(0) && chain.At(0)->speed <= chain.defaultSpeed;
      },
      1800));
  return level;
}

// The run that starts at list index `at`.
std::vector<Sphere*> RunAt(ChainFixture& level, int at) { return level.chain().At(at)->GetTheSames(); }

TEST(ChainGaps, ExplodingStopsTheGroupAheadOrRollsItBack) {
  // Because of the extra head, "3 4 4 4 5 1" spawns as 3 3 4 4 4 5 1 and the pusher, so index 2 is
  // the first 4.
  struct Case {
    const char* listBalls;  // the first token also spawns an extra head
    int runAt;
    bool rollsBack;
  } cases[] = {
      {"3 4 4 4 5 1", 2, false},  // 3 3 | 4 4 4 | 5 ...: colours differ across the gap
      {"3 4 4 4 3 1", 2, true},   // 3 3 | 4 4 4 | 3 ...: the same colour on both sides
      {"3 4 4 4", 2, true},       // 3 3 | 4 4 4 | pusher: a pusher behind always pulls back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listBalls);
    ChainFixture level(OnePathLevel(R"([{"listBalls": ")" + std::string(c.listBalls) + R"("}])"));
    Settle(level);
    SphereController& chain = level.chain();
    // The front ball is outside the exploded run, so this pointer stays usable after the
    // explosion.
    Sphere* front = chain.At(0);
    chain.ExplodeBalls(RunAt(level, c.runAt));
    EXPECT_EQ(front->speed, 0) << "the group ahead stops at once";
    // A roll back makes the board busy from the moment of the explosion, before any ball moves
    // backward.
    EXPECT_EQ(GameState::IsNormal(), !c.rollsBack);

    // The roll back starts after a short wait: at 0.25 s the front still stands facing forward,
    // and by 0.35 s it has reversed.
    level.StepSeconds(0.25f);
    EXPECT_EQ(front->speed, 0);
    EXPECT_EQ(front->Direction(), 1);
    level.StepSeconds(0.1f);
    if (c.rollsBack) {
      EXPECT_EQ(front->Direction(), -1);
      EXPECT_FLOAT_EQ(front->speed, Sphere::REVERSE_SPEED);
    } else {
      EXPECT_EQ(front->speed, 0) << "it waits for the group behind to push into it";
    }
  }
}

TEST(ChainGaps, ARollBackThatCompletesARunExplodesItToo) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "3 4 4 4 3 1 2"}])"));
  Settle(level);
  SphereController& chain = level.chain();
  ScoreNumber& score = *ScoreNumber::instance;
  const int before = score.Number();

  chain.ExplodeBalls(RunAt(level, 2));  // 3 3 | 4 4 4 | 3 1 2 pusher
  // The first explosion leaves 3 3 3 1 2 and the pusher, six balls, so a count of 3 shows that the
  // second run went too. The state is checked as well because the board must also have finished
  // its roll back.
  ASSERT_TRUE(level.StepUntil([&] { return chain.Count() == 3 && GameState::IsNormal(); }, 300))
      << "the 3 3 + 3 run explodes where the groups meet";
  EXPECT_EQ(level.Types(), (std::vector<T>{T::Sphere1, T::Sphere2, T::Pusher}));
  // A run of n balls scores 13 * n * (n + 1), so each run of three brings 13 * 3 * 4 = 156.
  EXPECT_EQ(score.Number() - before, 156 + 156);
}

TEST(ChainGaps, ARollBackWithNothingLeftBehindIsDroppedAndTheBoardGoesQuiet) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "3 4 4 4 3"}])"));
  Settle(level);
  SphereController& chain = level.chain();
  Sphere* front = chain.At(0);
  chain.ExplodeBalls(RunAt(level, 2));  // 3 3 | 4 4 4 | 3 pusher
  // Without a pending roll back the checks at the end would pass without testing anything.
  ASSERT_FALSE(GameState::IsNormal());
  level.Step();
  while (chain.Count() > 2) chain.At(2)->MyDestroy();  // the group behind goes before the roll back starts
  // Long enough to pass the moment when the roll back would have started.
  level.StepSeconds(0.4f);
  EXPECT_TRUE(GameState::IsNormal());
  EXPECT_EQ(front->Direction(), 1);
  EXPECT_EQ(front->speed, 0);
}

TEST(ChainGaps, AfterMergingTheGroupsRollOnTogether) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "3 4 4 4 5 1"}])"));
  Settle(level);
  SphereController& chain = level.chain();
  chain.ExplodeBalls(RunAt(level, 2));
  // After the explosion index 1 is the rear 3 and index 2 is the 5, so the link between them is
  // the joint of the two groups.
  ASSERT_TRUE(level.StepUntil([&] { return chain.At(1)->Follower() == chain.At(2); }, 600))
      << "the group behind catches up and joins";
  EXPECT_EQ(level.Types(), (std::vector<T>{T::Sphere3, T::Sphere3, T::Sphere5, T::Sphere1, T::Pusher}));
  level.Step(2);
  // Once linked, the stopped front has to pick up speed again within two steps.
  EXPECT_GT(chain.At(0)->speed, 0);
  EXPECT_EQ(chain.At(0)->Direction(), 1);
}

TEST(ChainExplosions, ScoreGrowsWithTheRunAndCoveredBallsLoseALayerAndStay) {
  // balls is the size of the run, covered ones included, while left counts those that only lose a
  // layer. In the last case 2i2 and 2p1 stay, so a run of 4 shortens the chain by 2.
  struct Case {
    const char* listBalls;
    int balls;
    int left;  // balls that stay
  } cases[] = {
      {"1 2 2 2 3", 3, 0},
      {"1 2 2 2 2 3", 4, 0},
      {"1 2 2i2 2p1 2 3", 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listBalls);
    ChainFixture level(OnePathLevel(R"([{"listBalls": ")" + std::string(c.listBalls) + R"("}])"));
    Settle(level);
    SphereController& chain = level.chain();
    const int before = ScoreNumber::instance->Number();
    const int count = chain.Count();
    std::vector<Sphere*> run = RunAt(level, 2);
    ASSERT_EQ(static_cast<int>(run.size()), c.balls);
    chain.ExplodeBalls(run);
    // The score follows the run's full size, covered balls included: 4 balls give 13 * 4 * 5 = 260
    // even when two of them stay.
    EXPECT_EQ(ScoreNumber::instance->Number() - before, 13 * c.balls * (c.balls + 1));
    EXPECT_EQ(chain.Count(), count - c.balls + c.left);
  }
}

TEST(ChainExplosions, ARunOfHiddenBallsNeverGoesOffButBlackOnesDo) {
  struct Case {
    const char* listBalls;
    bool explodes;
  } cases[] = {{"1 h h h h 2", false}, {"1 b b b 2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listBalls);
    ChainFixture level(OnePathLevel(R"([{"listBalls": ")" + std::string(c.listBalls) + R"("}])"));
    Settle(level);
    SphereController& chain = level.chain();
    const int count = chain.Count();
    // Index 3 lies inside the run in both cases, as the extra 1 puts the first h or b at index 2.
    // Calling the handler directly tests the run without firing a shot.
    chain.OnListSpheresChanged(*chain.At(3), 3);
    EXPECT_EQ(chain.Count() < count, c.explodes);
  }
}

}  // namespace
}  // namespace zindra
