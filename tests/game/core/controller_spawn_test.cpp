// The spawner: written and random waves, the second path's late start, colour-changing
// balls, and the colour counters that follow the balls in and out.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using test::ChainFixture;
using test::OnePathLevel;
using test::TwoPathLevel;
using T = BallType;

bool SpawnDone(const ChainFixture& level, int path = 0) { return level.chain(path).completeSpawning; }

// What the counters should say: every normal ball of every path, hidden ones by their colour.
std::map<T, int> Recount(const ChainFixture& level) {
  std::map<T, int> counts;
  for (int p = 0; p < level.main().numPaths; ++p)
    for (const auto& ball : level.chain(p).spheres) {
      // A Hidden ball is not normal, so no ball is counted by both checks, and kinds such as
      // Pusher or Black add nothing. Entries come from ++, so a colour without balls is absent
      // from the map rather than present with zero.
      if (Corvane::Utils::IsNormalBall(*ball)) ++counts[ball->type];
      if (ball->type == T::Hidden) ++counts[ball->hiddenType];
    }
  return counts;
}

// Compared with Recount's map entry by entry, so a leftover entry in currentTypes with number 0
// fails the comparison just as a wrong number does.
std::map<T, int> Counters() {
  std::map<T, int> counts;
  for (const SphereType& t : SphereController::currentTypes) counts[t.type] = t.number;
  return counts;
}

// The extra head takes the kind of the first token: "1 2" gives 1, 1, 2 and then the Pusher that
// closes the wave.
TEST(ChainSpawner, AWrittenWaveComesInOrderAsOneGroupBehindAnExtraHead) {
  struct Case {
    const char* listBalls;
    std::vector<T> balls;
  } cases[] = {
      {"1 2", {T::Sphere1, T::Sphere1, T::Sphere2, T::Pusher}},
      {"3 h b u v 1", {T::Sphere3, T::Sphere3, T::Hidden, T::Black, T::Convat, T::Conso, T::Sphere1, T::Pusher}},
      {"5 x 5", {T::Sphere5, T::Sphere5, T::Sphere1, T::Sphere5, T::Pusher}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listBalls);
    // With nothing known about colours yet, the open token "x" gets one of the first five...
    ChainFixture level(OnePathLevel(R"([{"listBalls": ")" + std::string(c.listBalls) + R"("}])"));
    // ...and here it is told to use only the first.
    SphereController::soluongmauball = 1;
    ASSERT_TRUE(level.StepUntil([&] { return SpawnDone(level); }, 1200));
    EXPECT_EQ(level.Types(), c.balls);
    const auto& balls = level.chain().spheres;
    EXPECT_TRUE(balls[0]->IsHeader());
    // Index 0 is the front. Being led by the ball directly ahead is what makes the wave one group,
    // so a ball without a leader, or with one further ahead, fails here.
    for (size_t i = 1; i < balls.size(); ++i) EXPECT_EQ(balls[i]->Leader(), balls[i - 1].get()) << "ball " << i;
  }
}

// "2i3" is colour 2 with three ice layers, "1p2" colour 1 with two protective layers. The extra
// head copies the colour of "2i3" but stays bare, so the ice is expected at index 1, not 0.
TEST(ChainSpawner, CoversGoOnTheTokensOwnBallNotOnTheExtraHead) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "2i3 1p2"}])"));
  ASSERT_TRUE(level.StepUntil([&] { return SpawnDone(level); }, 1200));
  ASSERT_EQ(level.Types(), (std::vector<T>{T::Sphere2, T::Sphere2, T::Sphere1, T::Pusher}));
  const auto& balls = level.chain().spheres;
  EXPECT_EQ(balls[0]->iceLayer, 0);
  EXPECT_EQ(balls[1]->iceLayer, 3);
  EXPECT_EQ(balls[2]->protectLayer, 2);
  EXPECT_EQ(balls[2]->iceLayer, 0);
}

// The four special balls (1 Hidden, 2 Black, 1 Convat) are part of the 6 to 9 drawn, which leaves
// two to five tokens for colours.
TEST(ChainSpawner, ARandomWaveFollowsItsLimitsAndSetsTheChooser) {
  ChainFixture level(OnePathLevel(
      R"([{"ballFrom": 6, "ballTo": 9, "numHidden": 1, "numBlack": 2, "Convat": 1, "SoLuongMauBall": 2,
           "KhoangCachBall": 33}])"));
  ASSERT_TRUE(level.StepUntil([&] { return SpawnDone(level); }, 1200));
  std::vector<T> types = level.Types();
  ASSERT_GE(types.size(), 8u);
  // The first token's extra head: the same kind, or a colour of its own for a random token.
  if (Corvane::Utils::IsNormalBall(types[1]))
    EXPECT_TRUE(Corvane::Utils::IsNormalBall(types[0]));
  else
    EXPECT_EQ(types[0], types[1]);
  EXPECT_EQ(types.back(), T::Pusher);
  // Drops the extra head and the Pusher, so the limits are checked against the tokens alone. With
  // the head left in, a special first token would be counted twice.
  std::vector<T> tokens(types.begin() + 1, types.end() - 1);
  EXPECT_GE(tokens.size(), 6u);
  EXPECT_LE(tokens.size(), 9u);
  std::map<T, int> kinds;
  for (T t : tokens) ++kinds[Corvane::Utils::IsNormalBall(t) ? T::Sphere1 : t];
  EXPECT_EQ(kinds[T::Hidden], 1);
  EXPECT_EQ(kinds[T::Black], 2);
  EXPECT_EQ(kinds[T::Convat], 1);
  for (T t : types) {
    if (Corvane::Utils::IsNormalBall(t)) {
      EXPECT_TRUE(t == T::Sphere1 || t == T::Sphere2);
    }
  }
  EXPECT_EQ(level.chain().KhoangCachBall, 33);
  EXPECT_EQ(SphereController::soluongmauball, 2);
}

TEST(ChainSpawner, TheSecondPathStartsFourToSevenWholeSecondsLater) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    ChainFixture level(TwoPathLevel(R"([{"listBalls": "1 2 3"}])"), seed);
    // -1 means no ball seen yet. StepUntil's result is not checked, because a path that fails to
    // start keeps its -1 and the assertions below catch it.
    float first[2] = {-1, -1};
    level.StepUntil(
        [&] {
          for (int p = 0; p < 2; ++p)
            if (first[p] < 0 && level.chain(p).Count() > 0) first[p] = engine::Time::time;
          return first[1] >= 0;
        },
        1200);
    ASSERT_GE(first[0], 0);
    ASSERT_GE(first[1], 0);
    const float late = first[1] - first[0];
    EXPECT_GE(late, 3.95f);
    EXPECT_LE(late, 7.05f);
    // Rejects a delay between whole seconds: 4.5 lies inside the range above but is 0.5 away from
    // its rounded value.
    EXPECT_NEAR(late, std::round(late), 0.05f);
  }
}

TEST(ChainSpawner, ColourChangingBallsComeNoSoonerThanTheirSpacing) {
  // 25 written balls: the extra head, the 25, the pusher; the 10th and 20th are eligible.
  std::string wave;
  for (int i = 0; i < 25; ++i) wave += "1 ";
  struct Case {
    const char* chance;
    std::vector<int> changing;
    // Index from which every ball must carry DestroyBossProtector. With chance "0" the ball at
    // index 9 is the first eligible one and loses its draw; the mark is expected on it and on all
    // balls behind it, the Pusher included.
    int firstMarkedLoser;  // -1: none
  } cases[] = {
      {"1", {9, 19}, -1},
      {"0", {}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    // The second argument is a fragment of level fields ending in a comma, so more fields can
    // follow it in the finished JSON.
    ChainFixture level(OnePathLevel(R"([{"listBalls": ")" + wave + R"("}])",
                                    std::string(R"("speed": 3, "numberChangeColorBallMax": 2, "minBallBetween2ColorBall": 10, )"
                                                R"("changeColorRate": 100, "chanceSpawnChangeColorBall": )") +
                                        c.chance + ", "));
    ASSERT_TRUE(level.StepUntil([&] { return SpawnDone(level); }, 1800));
    const auto& balls = level.chain().spheres;
    ASSERT_EQ(balls.size(), 27u);
    std::vector<int> changing;
    for (int i = 0; i < 27; ++i)
      if (balls[static_cast<size_t>(i)]->isAutoChangingColor) changing.push_back(i);
    EXPECT_EQ(changing, c.changing);
    for (int i = 0; i < 27; ++i) {
      const bool loser = balls[static_cast<size_t>(i)]->ballBoosterType == BallBoosterType::DestroyBossProtector;
      EXPECT_EQ(loser, c.firstMarkedLoser >= 0 && i >= c.firstMarkedLoser) << "ball " << i;
    }
  }
}

TEST(ChainCounters, FollowSpawnsRecolouringAndRemovals) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 1 2 h 3i2 2"}])"));
  ASSERT_TRUE(level.StepUntil([&] { return SpawnDone(level); }, 1200));
  EXPECT_EQ(Counters(), Recount(level));
  // The two written 1s and the extra head. This holds only while the hidden ball conceals another
  // colour, since a concealed 1 would raise the count to 4.
  EXPECT_EQ(SphereController::CountOf(T::Sphere1), 3);

  SphereController& chain = level.chain();
  Sphere& green = *chain.At(3);  // the first colour-2 ball
  ASSERT_EQ(green.type, T::Sphere2);
  SphereController::ChangeSphereType(green, T::Sphere4);
  EXPECT_EQ(Counters(), Recount(level));

  chain.ExplodeBalls(chain.At(0)->GetTheSames());  // the three colour-1 balls
  level.Step();
  EXPECT_EQ(SphereController::CountOf(T::Sphere1), 0);
  EXPECT_EQ(Counters(), Recount(level));

  Sphere* hidden = nullptr;
  for (const auto& ball : chain.spheres)
    if (ball->type == T::Hidden) hidden = ball.get();
  ASSERT_NE(hidden, nullptr);
  // Copied before MyDestroy, so nothing has to read the ball once it is destroyed.
  const T concealed = hidden->hiddenType;
  const int before = SphereController::CountOf(concealed);
  hidden->MyDestroy();
  // No step is taken in between: the counter must already be lower, and the ball out of Recount's
  // sight, when MyDestroy returns.
  EXPECT_EQ(SphereController::CountOf(concealed), before - 1);
  EXPECT_EQ(Counters(), Recount(level));
}

}  // namespace
}  // namespace zindra
