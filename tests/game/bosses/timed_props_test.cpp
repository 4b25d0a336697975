// The props that keep their own time: the obstacle that comes and goes, the mouth at the
// hole, the shell and its pearl, and the cat and mouth leaving once the level is won.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/conso.h"
#include "game/bosses/mieng_hole.h"
#include "game/bosses/tat_hien_vat_chan.h"
#include "game/core/game_state.h"
#include "game/shooter/ctr_green.h"
#include "tests/game/bosses/projectile_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::ProjectileScene;

// `a` is the hidden time and `b` the shown time, in seconds. Both are set before the first frame,
// so the template's own values play no part.
TatHienVatChan& MakeObstacle(int a, int b, Vec3 at = {0, 3, 0}) {
  TatHienVatChan& obstacle = *engine::Instantiate(names::kTimedObstacle, at)->GetComponent<TatHienVatChan>();
  obstacle.a = a;
  obstacle.b = b;
  return obstacle;
}

TEST(TimedObstacle, HidesFirstThenShowsForBAfterEveryWaitOfA) {
  // At 60 frames a second, a 0 and b 2 show the obstacle at frame 2 and hide it 120 frames later,
  // at 122. With a 1 and b 2 the changes fall near frames 61, 181 and 241, and the looks sit a few
  // frames to either side, so a small shift in timing does not fail the test.
  struct Case {
    const char* what;
    int a, b;
    // Shown or not after each number of frames.
    std::vector<std::pair<int, bool>> shown;
  } cases[] = {
      {"a 0: shown one frame after the first", 0, 2, {{1, false}, {2, true}, {100, true}, {122, false}}},
      {"both 0: one frame each, never stuck in a frame", 0, 0, {{1, false}, {2, true}, {3, false}, {4, true}, {5, false}}},
      {"a 1, b 2", 1, 2, {{30, false}, {58, false}, {64, true}, {178, true}, {184, false}, {238, false}, {244, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectileScene scene;
    TatHienVatChan& obstacle = MakeObstacle(c.a, c.b);
    int frame = 0;
    for (auto [at, shown] : c.shown) {
      // The table holds frame numbers counted from the start, so only the difference is stepped:
      // 30 then 58 runs 30 and 28 frames. Entries must be in rising order.
      scene.Step(at - frame);
      frame = at;
      EXPECT_EQ(obstacle.VatChan->activeSelf(), shown) << "after frame " << at;
    }
  }
}

TEST(TimedObstacle, TakesAShotOnlyWhileItStands) {
  for (bool standing : {true, false}) {
    SCOPED_TRACE(standing ? "standing" : "hidden");
    ProjectileScene scene;
    // With a 0 the obstacle is up by frame 2, before the shot is fired after frame 3. With a 100
    // it stays hidden for the whole test.
    MakeObstacle(standing ? 0 : 100, 100);
    scene.Step(3);
    // Held by Ref because the obstacle may destroy the ball; the check below tests the Ref before
    // reading the status.
    engine::Ref<Sphere> shot = &scene.FireUpAt(BallType::Sphere2, {0, 3, 0}, 2);
    scene.StepSeconds(0.4f);
    EXPECT_EQ(GameState::IsFlying(), !standing);
    EXPECT_EQ(shot && shot->status == BallStatus::Flying, !standing);
  }
}

TEST(HoleMouth, LooksAtTheLeadBallOnlyFromTenSecondsOnAndOpensWithinFiveUnits) {
  ProjectileScene scene;
  MiengHole& mouth = *engine::Instantiate(names::kHoleMouth)->GetComponent<MiengHole>();
  const engine::SkeletonAnimation& animation = *mouth.GetComponent<engine::SkeletonAnimation>();
  // Well within the opening distance from the start, so only the ten-second wait can keep the
  // mouth idle.
  scene.chain->iskhoangcach = 1;
  scene.StepSeconds(MiengHole::kFirstLook - 0.1f);
  EXPECT_EQ(animation.AnimationName(0), "Idle") << "no reaction in the first ten seconds";
  scene.StepSeconds(0.2f);
  EXPECT_EQ(animation.AnimationName(0), "Open");
  // Exactly the limit already counts as too far: the mouth opens only below it. The 0.4 s that
  // follow leave time for another look, since the mouth does not react at once.
  scene.chain->iskhoangcach = MiengHole::kOpenDistance;
  scene.StepSeconds(0.4f);
  EXPECT_EQ(animation.AnimationName(0), "Idle") << "pushed back, it closes";
}

TEST(HoleMouth, AMouthMadeWhileTheGameIsPausedNeverLooks) {
  ProjectileScene scene;
  GameState::pauseGame = true;
  MiengHole& mouth = *engine::Instantiate(names::kHoleMouth)->GetComponent<MiengHole>();
  scene.chain->iskhoangcach = 1;
  // The mouth gets its first frame while paused, and that settles it: lifting the pause afterwards
  // does not start its looks, even with the lead ball near and a second past the usual first look.
  scene.Step();
  GameState::pauseGame = false;
  scene.StepSeconds(MiengHole::kFirstLook + 1);
  EXPECT_EQ(mouth.GetComponent<engine::SkeletonAnimation>()->AnimationName(0), "Idle");
}

TEST(PearlShell, APearlShownSwellsFromNothingAndTheShellKeepsItsRhythm) {
  ProjectileScene scene;
  Conso& shell = *engine::Instantiate(names::kPearlShell)->GetComponent<Conso>();
  engine::GameObject& pearl = *shell.Peral;
  scene.Step();
  EXPECT_FALSE(pearl.activeSelf());
  shell.ShowPearl();
  EXPECT_TRUE(pearl.activeSelf());
  // Read before any frame has run, so ShowPearl itself must set the scale to 0; otherwise the
  // pearl would flash at its old size.
  EXPECT_EQ(pearl.transform().localScale().x, 0);
  scene.StepSeconds(Conso::kPearlGrowSeconds + 0.1f);
  // An exact comparison, so the growth has to end on 1 and not merely close to it, even though the
  // 0.1 s extra runs past its end.
  EXPECT_EQ(pearl.transform().localScale().x, 1);
  shell.HidePearl();
  EXPECT_FALSE(pearl.activeSelf());

  // A second shell with one second closed and one open. The looks at 0.5, 1.5 and 2.5 s fall in
  // the middle of the phases, half a second from any change.
  Conso& timed = *engine::Instantiate(names::kPearlShell, {2, 3, 0})->GetComponent<Conso>();
  timed.closedSeconds = 1;
  timed.openSeconds = 1;
  scene.StepSeconds(0.5f);
  EXPECT_FALSE(timed.Peral->activeSelf());
  scene.StepSeconds(1);
  EXPECT_EQ(timed.Ani->AnimationName(0), "open");
  EXPECT_TRUE(timed.Peral->activeSelf());
  scene.StepSeconds(1);
  EXPECT_EQ(timed.Ani->AnimationName(0), "close");
  EXPECT_FALSE(timed.Peral->activeSelf());
}

TEST(LevelWonProps, TheCatAndTheMouthLeaveASecondAfterTheyAreTold) {
  ProjectileScene scene;
  MiengHole& mouth = *engine::Instantiate(names::kHoleMouth)->GetComponent<MiengHole>();
  Ctr_Green& cat = *engine::Instantiate(names::kGreenCat)->GetComponent<Ctr_Green>();
  // `mouth` and `cat` dangle once their objects are removed, so the checks go through Refs, which
  // turn false then. The looks at 0.9 and 1.1 s bracket the one-second delay.
  engine::Ref<engine::GameObject> mouthObject = &mouth.gameObject(), catObject = &cat.gameObject();
  mouth.AnMeo_Win();
  cat.AnMeo_Win();
  scene.StepSeconds(0.9f);
  EXPECT_TRUE(mouthObject);
  EXPECT_TRUE(catObject);
  scene.StepSeconds(0.2f);
  EXPECT_FALSE(mouthObject);
  EXPECT_FALSE(catObject);
}

}  // namespace
}  // namespace zindra
