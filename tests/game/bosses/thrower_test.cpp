// The thrower: when it winds up and throws, what it throws and where, and how a busy board
// holds its throw back.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "game/art/template_names.h"
#include "game/bosses/boss1.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BossScene;

constexpr float kFrame = 1.0f / 60;

// The fields are written before the boss's first frame, so its first wait already uses `interval`.
Boss1& MakeThrower(float interval, BallType type) {
  Boss1& boss = *engine::Instantiate(names::kBoss1, {0, 2, 0})->GetComponent<Boss1>();
  boss.fireInterval = interval;
  boss.ballType = type;
  return boss;
}

// Looks at every ball in the scene, whoever fired it, so a test that counts the boss's throws must
// not launch balls of its own.
std::vector<Sphere*> Flying(BossScene& scene) {
  std::vector<Sphere*> out;
  for (Sphere* ball : scene.engine().scene().FindObjectsOfType<Sphere>())
    if (ball->status == BallStatus::Flying) out.push_back(ball);
  return out;
}

// A boss without an animator counts as not winding up.
bool WindingUp(const Boss1& boss) {
  const auto* animator = boss.gameObject().GetComponentInChildren<engine::Animator>();
  return animator && animator->currentState() == "fire";
}

TEST(Thrower, ThrowsABallOfItsKindDownIntoTheFieldHalfASecondAfterEachWindUp) {
  for (BallType type : {BallType::Hidden, BallType::Sphere3, BallType::Black}) {
    SCOPED_TRACE(static_cast<int>(type));
    BossScene scene;
    Boss1& boss = MakeThrower(3, type);
    // The looks bracket each moment by 0.05 s: at 2.95 s nothing has begun, at 3.05 s the wind-up
    // runs, and 0.05 s before the wind-up ends no ball is out yet. The throw then has ten frames
    // to appear.
    scene.StepSeconds(3 - 0.05f);
    EXPECT_FALSE(WindingUp(boss));
    scene.StepSeconds(0.1f);
    EXPECT_TRUE(WindingUp(boss)) << "the animator's \"fire\" as the interval ends";
    scene.StepSeconds(Boss1::kWindUp - 0.1f);
    EXPECT_TRUE(Flying(scene).empty());
    ASSERT_TRUE(scene.StepUntil([&] { return !Flying(scene).empty(); }, 10));
    const std::vector<Sphere*> thrown = Flying(scene);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->type, type);
    // From the cup, one frame's flight ago.
    EXPECT_LT(Vec3::Distance(thrown[0]->transform().position(), boss.fireTr->transform().position()),
              Sphere::FLYING_SPEED * kFrame + 0.05f);
    // Straight down turned by a whole number of degrees, at most 60 either way.
    const Vec3 d = thrown[0]->flyingDirection;
    // Swapping the arguments and negating y makes straight down 0 and the right side positive: (0,
    // -1) gives 0 and (0.866, -0.5) gives 60. The limits below accept -60 but not 60, so the whole
    // degrees run from -60 to 59.
    const float degrees = std::atan2(d.x, -d.y) * 180 / 3.14159265f;
    EXPECT_NEAR(d.Magnitude(), 1, 1e-4f);
    EXPECT_GE(degrees, -60.001f);
    EXPECT_LT(degrees, 59.999f);
    EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
    EXPECT_TRUE(GameState::IsFlying()) << "it flies as a shot does";
    scene.StepSeconds(3);
    EXPECT_TRUE(WindingUp(boss) || Flying(scene).size() >= 1) << "and again an interval later";
  }
}

// Busy from 1 s (before the 2 s interval is over) until `until`: the wind-up waits, then
// comes at the first 0.02 s look after the board is normal again.
TEST(Thrower, WaitsInStepsOfTwoHundredthsOfASecondWhileTheBoardIsBusy) {
  using Busy = void (*)();
  // `begin` and `end` switch one kind of busyness on and off directly, with no ball or chain
  // involved. `until` counts from the start of the scene and must be more than the 2 s interval,
  // or the boss would have nothing to hold back.
  struct Case {
    const char* what;
    Busy begin, end;
    float until;
  } cases[] = {
      {"a shot in flight", &GameState::BeginFlying, &GameState::EndFlying, 3.0f},
      {"a ball joining", &GameState::BeginJoining, &GameState::EndJoining, 4.5f},
      {"a gap closing", &GameState::BeginReversing, &GameState::EndReversing, 2.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossScene scene;
    Boss1& boss = MakeThrower(2, BallType::Sphere1);
    scene.StepSeconds(1);
    c.begin();
    // One second has already run, so an `until` of 4.5 steps 3.5 s more.
    scene.StepSeconds(c.until - 1);
    EXPECT_FALSE(WindingUp(boss)) << "no wind-up while the board is busy";
    c.end();
    const float freeAt = engine::Time::time;
    ASSERT_TRUE(scene.StepUntil([&] { return WindingUp(boss); }, 10));
    // The board may come free just after a look, which costs a whole poll, and the test sees the
    // wind-up only at the end of a frame. With a 0.02 s poll that allows about 0.037 s, well
    // inside the ten frames stepped above.
    EXPECT_LE(engine::Time::time - freeAt, Boss1::kQuietPoll + kFrame + 1e-4f);
  }
}

TEST(Thrower, AThrowLeavesEvenWhenTheBoardGetsBusyDuringTheWindUp) {
  BossScene scene;
  Boss1& boss = MakeThrower(1, BallType::Sphere2);
  ASSERT_TRUE(scene.StepUntil([&] { return WindingUp(boss); }, 90));
  // Marks the board busy without launching a ball, so the one flying ball counted below is the
  // boss's own. The wind-up has already begun here; busyness can delay its start but does not
  // cancel the throw.
  GameState::BeginFlying();
  scene.StepSeconds(Boss1::kWindUp + 0.05f);
  EXPECT_EQ(Flying(scene).size(), 1u);
}

}  // namespace
}  // namespace zindra
