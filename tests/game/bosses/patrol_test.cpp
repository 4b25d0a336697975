// The movers of the travelling bosses and the patrol props: the order of their stops, the
// rest at each, their speeds, their boss's shots, and the snail's facing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "game/art/template_names.h"
#include "game/bosses/boss10.h"
#include "game/bosses/patrol_props.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::GameObject;
using engine::Vec3;
using test::BossScene;

constexpr float kFrame = 1.0f / 60;
const Vec3 kStops[] = {{-1, 0, 0}, {0, 0.5f, 0}, {1, 0, 0}};

// Markers for the first `count` of kStops on `patrol`.
void PlaceStops(BossScene& scene, PatrolStops& patrol, int count) {
  engine::Ref<GameObject>* fields[] = {&patrol.pos1, &patrol.pos2, &patrol.pos3};
  for (int i = 0; i < count; ++i) {
    GameObject& marker = scene.engine().scene().CreateObject("Stop" + std::to_string(i + 1));
    marker.transform().SetPosition(kStops[i]);
    *fields[i] = &marker;
  }
  patrol.haidiem = count == 2;
}

// A mover with no boss to carry, on the first stop, heading for the second.
MovingBoss10& LoneMover(BossScene& scene, int stops, float delay) {
  GameObject& object = scene.engine().scene().CreateObject("Mover");
  object.transform().SetPosition(kStops[0] + Vec3{0, 2, 0});
  auto& mover = object.AddComponent<MovingBoss10>();
  PlaceStops(scene, mover, stops);
  mover.startPos = mover.pos2;
  mover.minDelay = mover.maxDelay = delay;
  mover.speed = 4;
  return mover;
}

// The stop (1, 2, 3) the mover rests on, each time it comes to rest, for `seconds`; and
// how long each rest lasted.
struct Rests {
  std::vector<int> stops;
  std::vector<float> seconds;
};
Rests Watch(BossScene& scene, const BossMover& mover, float seconds) {
  Rests rests;
  bool resting = false;
  float since = 0;
  for (float t = 0; t < seconds; t += kFrame) {
    scene.Step();
    if (!mover.canmove && !resting) {
      since = engine::Time::time;
      for (int i = 0; i < 3; ++i)
        if (Vec3::Distance(mover.transform().position(), kStops[i]) < 0.05f) rests.stops.push_back(i + 1);
    }
    if (mover.canmove && resting) rests.seconds.push_back(engine::Time::time - since);
    resting = !mover.canmove;
  }
  return rests;
}

TEST(BossMover, HeadsForItsMiddleStopFirstThenPatrolsTheStopsInTurn) {
  struct Case {
    int stops;
    std::vector<int> order;
  } cases[] = {{3, {2, 3, 1, 2, 3}}, {2, {2, 1, 2, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stops);
    BossScene scene;
    MovingBoss10& mover = LoneMover(scene, c.stops, 0.2f);
    const Rests rests = Watch(scene, mover, 12);
    ASSERT_GE(rests.stops.size(), c.order.size());
    EXPECT_EQ(std::vector<int>(rests.stops.begin(), rests.stops.begin() + static_cast<long>(c.order.size())), c.order);
  }
}

TEST(BossMover, RestsItsDrawnDelayAndHalfASecondMoreAtEachStop) {
  struct Case {
    float minDelay, maxDelay;
  } cases[] = {{2, 2}, {0.5f, 0.5f}, {1, 1.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minDelay);
    BossScene scene;
    MovingBoss10& mover = LoneMover(scene, 3, c.minDelay);
    mover.maxDelay = c.maxDelay;
    const Rests rests = Watch(scene, mover, 14);
    ASSERT_GE(rests.seconds.size(), 3u);
    for (float rest : rests.seconds) {
      EXPECT_GE(rest, c.minDelay + BossMover::kReloadDelay - kFrame - 1e-4f);
      EXPECT_LE(rest, c.maxDelay + BossMover::kReloadDelay + kFrame + 1e-4f);
    }
  }
}

TEST(BossMover, ItsTemplateSpeedTakesItToTheFirstStopAndSpeedOneOnFromThere) {
  BossScene scene;
  MovingBoss10& mover = LoneMover(scene, 3, 0.2f);
  mover.speed = 6;
  scene.Step(2);
  const Vec3 before = mover.transform().position();
  scene.Step();
  EXPECT_NEAR(Vec3::Distance(before, mover.transform().position()), 6 * kFrame, 1e-3f);
  ASSERT_TRUE(scene.StepUntil([&] { return !mover.canmove; }, 120));
  EXPECT_EQ(mover.originalSpeed, 6);
  ASSERT_TRUE(scene.StepUntil([&] { return mover.canmove; }, 120));
  const Vec3 leaving = mover.transform().position();
  scene.Step();
  EXPECT_NEAR(Vec3::Distance(leaving, mover.transform().position()), BossMover::kPatrolSpeed * kFrame, 1e-3f);
}

TEST(BossMover, HasItsBossFireAtEveryStopAndPatrolsOnOnceTheBossIsGone) {
  BossScene scene;
  GameObject& object = *engine::Instantiate(names::kBoss10, kStops[0] + Vec3{0, 2, 0});
  Boss10& owl = *object.GetComponent<Boss10>();
  MovingBoss10& mover = *object.GetComponent<MovingBoss10>();
  PlaceStops(scene, mover, 3);
  mover.startPos = mover.pos2;
  mover.minDelay = mover.maxDelay = 0.3f;
  ASSERT_TRUE(scene.StepUntil([&] { return !mover.canmove; }, 300));
  EXPECT_TRUE(owl.fire1) << "a shot at the first stop";
  EXPECT_FALSE(owl.Canfire);
  ASSERT_TRUE(scene.StepUntil([&] { return mover.canmove; }, 120));
  ASSERT_TRUE(scene.StepUntil([&] { return !mover.canmove; }, 300));
  EXPECT_TRUE(owl.fire2) << "and the other one at the next";

  // A mover of the owl's class left on the board when its owl is removed stops without a
  // boss to fire and moves on.
  engine::Destroy(object);
  scene.Step();
  MovingBoss10& lone = LoneMover(scene, 3, 0.2f);
  const Rests rests = Watch(scene, lone, 8);
  EXPECT_GE(rests.stops.size(), 3u);
}

TEST(Patrol, PropsWalkTheirStopsInTurnWithoutResting) {
  struct Case {
    const char* name;
    int stops;
    std::vector<int> order;
  } cases[] = {{names::kMovingPlatform, 3, {2, 3, 1, 2}},
               {names::kMovingPlatform, 2, {2, 1, 2, 1}},
               {names::kMovingEme, 3, {2, 3, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stops));
    BossScene scene;
    GameObject& object = *engine::Instantiate(c.name, kStops[0]);
    Patrol& patrol = *object.GetComponent<Patrol>();
    PlaceStops(scene, patrol, c.stops);
    patrol.startPos = patrol.pos1;
    patrol.speed = 2;
    std::vector<int> visited;
    Vec3 last = object.transform().position();
    for (int frame = 0; frame < 400; ++frame) {
      scene.Step();
      const Vec3 at = object.transform().position();
      ASSERT_GT(Vec3::Distance(at, last), 0) << "it never stands";
      last = at;
      for (int i = 0; i < c.stops; ++i)
        if (Vec3::Distance(at, kStops[i]) < 1e-4f && (visited.empty() || visited.back() != i + 1))
          visited.push_back(i + 1);
    }
    ASSERT_GE(visited.size(), c.order.size());
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + static_cast<long>(c.order.size())), c.order);
  }
}

// Mirrored or not as the snail leaves each stop in turn, from the first: it faces right
// leaving the first stop and left leaving the last of three (the second of two); leaving
// the second of three it turns only when Flix_Pos2.
TEST(Patrol, TheSnailFacesItsWay) {
  struct Case {
    int stops;
    bool flixPos2;
    std::vector<bool> mirrored;  // after leaving the stops in the order it visits them
  } cases[] = {
      {3, false, {false, false, true, false, false, true}},
      {3, true, {false, true, true, false, true, true}},
      {2, false, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stops) + (c.flixPos2 ? " Flix_Pos2" : ""));
    BossScene scene;
    GameObject& object = *engine::Instantiate(names::kMovingEme, kStops[0]);
    MovingEme& snail = *object.GetComponent<MovingEme>();
    PlaceStops(scene, snail, c.stops);
    snail.startPos = snail.pos1;
    snail.speed = 3;
    snail.Flix_Pos2 = c.flixPos2;
    snail.skeletonAnimation->SetFlipX(true);
    std::vector<bool> mirrored;
    engine::Vec3 heading = snail.nextPos;
    for (int frame = 0; frame < 600 && mirrored.size() < c.mirrored.size(); ++frame) {
      scene.Step();
      if (Vec3::Distance(snail.nextPos, heading) > 1e-4f) {
        heading = snail.nextPos;
        mirrored.push_back(snail.skeletonAnimation->flipX());
      }
    }
    EXPECT_EQ(mirrored, c.mirrored);
  }
}

}  // namespace
}  // namespace zindra
