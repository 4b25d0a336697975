// The colour chooser and the colour counters, without a scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/core/sphere_controller.h"

namespace zindra {
namespace {

// Draws ball colours straight from the static functions of SphereController and checks their runs,
// their range and the number of colours in use, then the per-colour ball counters. No scene is
// needed, because the chooser and counters keep their state in statics. That state is shared
// between tests, so the fixture resets it on both sides of a test and seeds the random generator
// for repeatable draws. A test publishes a level, may set soluongmauball, and only then draws,
// since both steer what GetNormalRandom returns.
class ColourChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    SphereController::ResetStaticsForTests();
    engine::Random::InitState(7);
  }
  void TearDown() override { SphereController::ResetStaticsForTests(); }

  // Replaces only the published level. soluongmauball and the current run stay as they were, so a
  // test that wants a fresh start resets the statics first.
  static void Publish(int maxSameBalls, int sameBallCoef, std::vector<Attack> waves = {}) {
    auto level = std::make_shared<Attacks>();
    level->maxSameBalls = maxSameBalls;
    level->sameBallCoef = sameBallCoef;
    level->attacks = std::move(waves);
    SphereController::attacks = level;
  }

  // Lengths of the runs of one colour in `draws` draws; the last run may be cut short.
  static std::vector<int> Runs(int draws, std::vector<int>* colours = nullptr) {
    std::vector<int> runs;
    // Colours start at 0, so -1 matches none: the first draw opens a run, and runs.back() is not
    // reached on an empty vector. Draws 2 2 0 give the runs 2 and 1.
    int previous = -1;
    for (int i = 0; i < draws; ++i) {
      int c = SphereController::GetNormalRandom();
      if (colours) colours->push_back(c);
      if (c == previous)
        ++runs.back();
      else
        runs.push_back(1);
      previous = c;
    }
    return runs;
  }
};

struct RunCase {
  int maxSameBalls;
  int colours;
  int sameBallCoef;
};

TEST_F(ColourChooser, RunsNeverPassTheLimitAndColoursStayAmongTheFirstN) {
  // The cases pair tight and loose limits with weak and strong keep weights. A limit of 1 forbids
  // any repeat even at weight 1000, and a weight of 0 must still respect the range.
  const RunCase cases[] = {
      {1, 5, 200}, {2, 5, 200}, {4, 5, 200}, {4, 5, 5000},  {3, 3, 200},
      {3, 3, 5000}, {2, 2, 200}, {4, 2, 5000}, {1, 4, 1000}, {5, 4, 0},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.maxSameBalls << ", colours " << c.colours << ", keep weight "
                                    << c.sameBallCoef);
    // A run left over from the previous case would otherwise count against this case's limit.
    SphereController::ResetStaticsForTests();
    Publish(c.maxSameBalls, c.sameBallCoef);
    SphereController::soluongmauball = c.colours;
    std::vector<int> colours;
    // Runs is called once, before the loop body, so colours already holds all 3000 draws when the
    // next loop checks them.
    for (int run : Runs(3000, &colours)) ASSERT_LE(run, c.maxSameBalls);
    for (int colour : colours) {
      ASSERT_GE(colour, 0);
      ASSERT_LT(colour, c.colours);
    }
  }
}

TEST_F(ColourChooser, AnOverwhelmingKeepWeightGivesRunsOfExactlyTheLimit) {
  for (int limit : {1, 3, 4}) {
    SCOPED_TRACE(limit);
    SphereController::ResetStaticsForTests();
    // With so large a weight, a change before the limit is practically impossible, so a run ends
    // only when the limit forces it.
    Publish(limit, 100000000);
    SphereController::soluongmauball = 5;
    std::vector<int> runs = Runs(200);
    // 200 draws at limit 3 make 66 full runs and a remainder of 2, which would fail the exact
    // comparison. At limits 1 and 4 the dropped run is merely a full one.
    runs.pop_back();
    for (int run : runs) ASSERT_EQ(run, limit);
  }
}

TEST_F(ColourChooser, HiddenColoursContinueTheSameSequence) {
  Publish(3, 100000000);
  SphereController::soluongmauball = 5;
  const int first = SphereController::GetNormalRandom();
  EXPECT_EQ(SphereController::GetNormalRandom(), first);
  // The concealed colour of a hidden ball is the third of the run...
  EXPECT_EQ(SphereController::GetHiden(), first);
  // ...so the next visible ball has to change.
  EXPECT_NE(SphereController::GetNormalRandom(), first);
  // The change of colour restarts the count at 1 for the ball just drawn.
  EXPECT_EQ(SphereController::sameSpheres, 1);
}

// Before any random wave of the run has said how many colours to use, a randomly coloured
// ball still gets a colour the level means.
TEST_F(ColourChooser, WithoutARandomWaveYetTheLevelDecidesTheColourCount) {
  Attack written;
  written.listBalls = "1 n 3 n";
  Attack random;
  random.SoLuongMauBall = 2;
  Attack onlyRandom;
  onlyRandom.listBalls = "n n";
  struct Case {
    const char* name;
    std::vector<Attack> waves;
    int colours;
  } cases[] = {
      {"the first random wave's count", {written, random}, 2},
      {"one past the highest written colour", {written}, 3},
      {"all five when the level names none", {onlyRandom}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SphereController::ResetStaticsForTests();
    Publish(4, 200, c.waves);
    EXPECT_EQ(SphereController::ColourCount(), c.colours);
    std::vector<int> colours;
    Runs(500, &colours);
    int highest = 0;
    for (int colour : colours) highest = std::max(highest, colour);
    // Equality checks both ends: no colour passes the count, and the top one is really used. Runs
    // of at most 4 leave at least 125 colour choices in 500 draws, plenty to reach it.
    EXPECT_EQ(highest, c.colours - 1);
    EXPECT_EQ(SphereController::soluongmauball, 0) << "the fallback is not stored";
  }
}

TEST_F(ColourChooser, TheColourCountOfTheLastRandomWaveOutlivesTheLevel) {
  Publish(4, 200);
  SphereController::soluongmauball = 2;
  // The written 5 would give five colours by the fallback, but the stored 2 takes precedence, so
  // only colours 0 and 1 may come out.
  Publish(4, 200, {Attack{.listBalls = "5 n"}});
  std::vector<int> colours;
  Runs(300, &colours);
  for (int colour : colours) ASSERT_LT(colour, 2);
}

TEST(ColourCounters, RecordsAppearWithTheFirstBallAndGoWithTheLast) {
  // This test does not use the fixture, so it clears the shared counters itself here and again at
  // the end.
  SphereController::ResetStaticsForTests();
  SphereController::Add2ListTypes(BallType::Sphere3);
  SphereController::Add2ListTypes(BallType::Sphere1);
  SphereController::Add2ListTypes(BallType::Sphere3);
  ASSERT_EQ(SphereController::currentTypes.size(), 2u);
  // Records stand in order of first appearance, not of colour number.
  EXPECT_EQ(SphereController::currentTypes[0].type, BallType::Sphere3);
  EXPECT_EQ(SphereController::CountOf(BallType::Sphere3), 2);

  SphereController::RemoveFromListTypes(BallType::Sphere3);
  EXPECT_EQ(SphereController::CountOf(BallType::Sphere3), 1);
  SphereController::RemoveFromListTypes(BallType::Sphere3);
  SphereController::RemoveFromListTypes(BallType::Sphere5);  // never counted: nothing happens
  ASSERT_EQ(SphereController::currentTypes.size(), 1u);
  EXPECT_EQ(SphereController::currentTypes[0].type, BallType::Sphere1);
  SphereController::ResetStaticsForTests();
}

}  // namespace
}  // namespace zindra
