// Score, the star marks of the score bar, and what an explosion earns on top: the
// compliment table, the bonus that follows its flight, and the star gems.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/c_progress.h"
#include "game/level/compliment.h"
#include "game/level/hud.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using test::ChainFixture;
using test::OnePathLevel;
using C = Compliment::Type;

// An empty award stands for a pair that matches no row: a run of four with a series of two earns
// nothing, while the same run with a series of four gets Fourhit. Threehit and Fourhit carry no
// points. Where both numbers match, as with six balls and three in a row, the run's length wins:
// Welldone and 1000, not Threehit.
TEST(ComplimentRule, TheFirstMatchingRowOfRunLengthOrSeriesDecides) {
  struct Case {
    int balls, inARow;
    ComplimentAward award;
  } cases[] = {
      {3, 1, {}},
      {4, 2, {}},
      {3, 3, {C::Threehit, 0}},
      {3, 4, {C::Fourhit, 0}},
      {3, 5, {C::GoodJob, 500}},
      {5, 1, {C::GoodJob, 500}},
      {6, 3, {C::Welldone, 1000}},
      {5, 6, {C::GoodJob, 500}},  // the run's row comes first
      {7, 1, {C::Great, 2000}},
      {3, 8, {C::Excellent, 4000}},
      {12, 1, {C::Awesome, 8000}},
      {3, 15, {C::Awesome, 8000}},
      {4, 4, {C::Fourhit, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balls) + " balls, " + std::to_string(c.inARow) + " in a row");
    EXPECT_EQ(ComplimentFor(c.balls, c.inARow), c.award);
  }
}

// With 2000 as the maximum the marks lie at 500, 1000 and 1500. A total of 499 lights nothing and
// 500 lights the first, so reaching a mark exactly counts. The next 1000 passes the other two in
// one step. Falling back to 0 puts no star out, and going past the maximum adds none.
TEST(ScoreBar, MarksLightOnceInOrderWhenTheFillReachesThem) {
  engine::Engine e;
  engine::GameObject& object = e.scene().CreateObject("Score");
  ScoreNumber& score = object.AddComponent<ScoreNumber>();
  CProgress& bar = object.AddComponent<CProgress>();
  score.progress = &bar;
  bar.maxProgress = 2000;
  bar.targetsPercent = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& star = e.scene().CreateObject("Star");
    star.SetActive(false);
    bar.stars.emplace_back(&star);
  }
  e.Iterate(engine::Engine::kHeadlessFrame);

  struct Step {
    int add;
    int reached;
  } steps[] = {{499, 0}, {1, 1}, {1000, 3}, {-1500, 3}, {5000, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.add);
    score.AddScore(s.add);
    EXPECT_EQ(bar.GetReachedTarget(), s.reached);
    // The lit stars are the first ones in the list, as many as the marks reached; a gap or a
    // different order fails here.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar.stars[static_cast<size_t>(i)]->activeSelf(), i < s.reached) << i;
  }
  // The additions sum to 5000, so neither the bar's maximum of 2000 nor the drop to 0 on the way
  // alters the score itself.
  EXPECT_EQ(score.Number(), 5000);
}

// With a maximum of zero there is no fraction to measure, so even a current value of 100 must
// reach no mark.
TEST(ScoreBar, ABarWithoutATargetReachesNothing) {
  engine::Engine e;
  CProgress& bar = e.scene().CreateObject("Bar").AddComponent<CProgress>();
  bar.maxProgress = 0;
  e.Iterate(engine::Engine::kHeadlessFrame);
  bar.SetCurrent(100);
  EXPECT_EQ(bar.GetReachedTarget(), 0);
}

TEST(ScoreHud, TheBarAndItsMarksFollowTheLevelScoreAndTheWordShowsTheCompliment) {
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 1 1 1 2"}])", R"("score": 1000, )"));
  engine::Scene& scene = level.engine().scene();
  engine::Canvas& canvas = engine::Ui::MakeCanvas(scene, "Hud");
  CProgress& bar = AddScoreBar(scene, canvas.transform());
  ASSERT_EQ(ScoreNumber::instance->progress.get(), &bar) << "the level's score fills this bar";
  Compliment& display = AddComplimentDisplay(scene);
  ASSERT_TRUE(level.StepUntil([&] { return level.chain().completeSpawning; }, 1800));
  level.StepSeconds(1);

  // The front run of five scores 390, so 310 is put on first to end at 700 of 1000. That is past
  // the marks at 350 and 650 and short of the one at 950.
  ScoreNumber::instance->AddScore(700 - 390);
  level.chain().ExplodeBalls(level.chain().At(0)->GetTheSames());  // 390 more: 700 of 1000
  level.Step();
  EXPECT_FLOAT_EQ(bar.BarProgress->fillAmount, 0.7f);
  ASSERT_EQ(bar.stars.size(), 3u);
  EXPECT_TRUE(bar.stars[0]->activeSelf());
  EXPECT_TRUE(bar.stars[1]->activeSelf());
  EXPECT_FALSE(bar.stars[2]->activeSelf());
  EXPECT_EQ(display.label->text, "Good job!");
  // The word has to clear itself once its time is up; the extra 0.1 s keeps the check off the
  // exact edge.
  level.StepSeconds(display.showSeconds + 0.1f);
  EXPECT_TRUE(display.label->text.empty());
}

// The first token of a wave brings one ball more, so "1 1 1 1 2" starts with five.

// A run exploded at the front of a settled chain, as chain control explodes it.
void ExplodeFront(ChainFixture& level) {
  SphereController& chain = level.chain();
  // The run is gathered from the front ball, so each call removes one whole run and leaves the
  // next colour in front.
  chain.ExplodeBalls(chain.At(0)->GetTheSames());
  level.Step();
}

// Exploding before the last ball has spawned would change the runs the tests count on. The wait is
// bounded, so a chain that never finishes spawning fails here instead of hanging.
void Settle(ChainFixture& level) {
  ASSERT_TRUE(level.StepUntil([&] { return level.chain().completeSpawning; }, 1800));
  level.StepSeconds(1);
}

TEST(ExplosionBonus, ALongRunScoresThenItsBonusArrivesWithTheFlight) {
  struct Case {
    const char* balls;
    // The lists hold runs of five and twelve once the extra ball is counted. The run scores fit 13
    // * n * (n + 1): 5 gives 390, 12 gives 2028, and 3 gives the 156 used in the series test.
    int runScore, bonus;
    C compliment;
  } cases[] = {{"1 1 1 1 2", 390, 500, C::GoodJob}, {"1 1 1 1 1 1 1 1 1 1 1 2", 2028, 8000, C::Awesome}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balls);
    // The high target keeps the star marks out of play: the largest total here is 10028, below the
    // first mark at 35000.
    ChainFixture level(OnePathLevel(R"([{"listBalls": ")" + std::string(c.balls) + R"("}])", R"("score": 100000, )"));
    Compliment& shown = level.engine().scene().CreateObject("Compliment").AddComponent<Compliment>();
    level.main().compliment = &shown;
    Settle(level);
    const int before = ScoreNumber::instance->Number();
    ExplodeFront(level);
    EXPECT_EQ(ScoreNumber::instance->Number() - before, c.runScore) << "the bonus is still flying";
    EXPECT_EQ(shown.lastShown, c.compliment);
    // Three seconds are enough for the flight to end, and the total then shows that the bonus
    // landed exactly once.
    level.StepSeconds(3);
    EXPECT_EQ(ScoreNumber::instance->Number() - before, c.runScore + c.bonus);
  }
}

TEST(ExplosionBonus, ASeriesCountsFromTheShotAfterOneThatExplodedNothing) {
  // The first run has four balls and the next four have three each. The single balls at the end
  // keep the chain from running empty before the fifth explosion.
  ChainFixture level(OnePathLevel(R"([{"listBalls": "1 1 1 2 2 2 3 3 3 4 4 4 5 5 5 1 2 3 4"}])", R"("score": 100000, )"));
  Compliment& shown = level.engine().scene().CreateObject("Compliment").AddComponent<Compliment>();
  // Each word is over before the next explosion, which comes at least 0.2 s later.
  shown.showSeconds = 0.1f;
  MainController& main = level.main();
  main.compliment = &shown;
  Settle(level);

  main.OnCannonShoot();
  level.Step();
  main.OnCannonShoot();  // the first shot exploded nothing: the series starts here
  ExplodeFront(level);
  EXPECT_EQ(main.numContinuousExplode, 1);
  // Read after the first explosion, so the score of the four-ball run stays out of the sums below.
  const int before = ScoreNumber::instance->Number();
  for (int i = 0; i < 2; ++i) {
    level.StepSeconds(0.2f);
    ExplodeFront(level);  // chain reactions of one shot count on
  }
  EXPECT_EQ(main.numContinuousExplode, 3);
  EXPECT_EQ(shown.lastShown, C::Threehit);
  level.StepSeconds(3);
  EXPECT_EQ(ScoreNumber::instance->Number() - before, 2 * 156) << "no bonus for three in a row";
  level.StepSeconds(0.2f);
  ExplodeFront(level);
  level.StepSeconds(0.2f);
  ExplodeFront(level);
  // Every run here has three balls, too few for an award by length, so this one comes from the
  // series reaching five.
  EXPECT_EQ(shown.lastShown, C::GoodJob);
  level.StepSeconds(3);
  EXPECT_EQ(ScoreNumber::instance->Number() - before, 4 * 156 + 500) << "the fifth in a row earns 500";
  // Only the two calls to OnCannonShoot count as shots; the chain reactions lengthen the series
  // without adding to them.
  EXPECT_EQ(main.numShots, 2);
}

// The five-ball run would earn Good job by its length alone, yet where the only spot is 0, 0 and a
// single star is reached, the display must show nothing. A jump past two marks keeps the
// compliment but drops no gem.
TEST(StarGems, GemsDropOnlyInSequenceAndOnlyWhereTheLevelPutsThem) {
  struct Case {
    const char* name;
    const char* gemSpots;
    int firstScore;       // reaches this many marks of 0.35, 0.65 and 0.95 of 1000 at once
    bool gemAndCompliment;
  } cases[] = {
      {"the first star drops one", R"([[1, 2]])", 400, true},
      {"no spots: no gem and no compliment", R"([[0, 0]])", 400, false},
      {"a jump to two stars drops none", R"([[1, 2]])", 700, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChainFixture level(OnePathLevel(R"([{"listBalls": "1 1 1 1 2"}])",
                                    std::string(R"("score": 1000, "GemPosition": )") + c.gemSpots + ", "));
    Compliment& shown = level.engine().scene().CreateObject("Compliment").AddComponent<Compliment>();
    MainController& main = level.main();
    main.compliment = &shown;
    Settle(level);
    // Adds 10 or 310 first, so that the explosion itself carries the total to 400, past one mark,
    // or to 700, past two at once.
    ScoreNumber::instance->AddScore(c.firstScore - 390);  // the run's own score completes it
    ExplodeFront(level);
    // 650 is the second mark; a total below it has passed the first mark only.
    const bool oneStar = c.firstScore < 650;
    EXPECT_EQ(main.stargem, oneStar && c.gemAndCompliment ? 1 : 0);
    EXPECT_EQ(shown.lastShown.has_value(), c.gemAndCompliment);
  }
}

}  // namespace
}  // namespace zindra
