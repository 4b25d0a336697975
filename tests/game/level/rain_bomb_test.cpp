#include "game/level/rain_bomb.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/art/game_templates.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/c_utils.h"

namespace zindra {
namespace {

using engine::Vec3;

TEST(RainBombTarget, AimsAtTheFifthOrSixthBallMostlyAndNeverAtTheLast) {
  struct Case {
    size_t count;
    std::set<size_t> allowed;
  };
  const Case cases[] = {{2, {0}}, {3, {0, 1}}, {5, {0, 1, 2, 3}}, {10, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
  engine::Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::set<size_t> seen;
    int fifthOrSixth = 0;
    constexpr int kDraws = 1000;
    for (int i = 0; i < kDraws; ++i) {
      const size_t index = rain_bomb::TargetIndex(c.count);
      EXPECT_TRUE(c.allowed.count(index)) << index;
      seen.insert(index);
      if (index == 4 || index == 5) ++fifthOrSixth;
    }
    EXPECT_EQ(seen, c.allowed);
    // Six in ten draws go there outright, and some of the others land there too.
    if (c.count >= 6) {
      EXPECT_GT(fifthOrSixth, kDraws * 6 / 10);
    }
  }
}

// A level controller over two still chains of bare balls (no colliders, so the bombs
// land where they aim), in a play area of 3.6 by 6.4 half-size.
class RainTest : public ::testing::Test {
 protected:
  RainTest() {
    GameState::Reset();
    CUtils::SetPlayAreaHalfSize({3.6f, 6.4f});
    holder = &CreateMonoUtils(e.scene());
    MainController& main = e.scene().CreateObject("MainController").AddComponent<MainController>();
    for (int i = 0; i < 2; ++i) {
      auto& chain = e.scene().CreateObject("Chain").AddComponent<SphereController>();
      chain.SetEnabled(false);
      main.sphereControllers.emplace_back(&chain);
      chains.push_back(&chain);
    }
  }
  ~RainTest() override { GameState::Reset(); }

  Sphere& AddBall(int chain, Vec3 at) {
    auto& object = e.scene().CreateObject("Ball");
    object.transform().SetPosition(at);
    Sphere& ball = object.AddComponent<Sphere>();
    chains[static_cast<size_t>(chain)]->spheres.emplace_back(&ball);
    return ball;
  }

  // Runs frames, noting where each new bomb is aimed (its start less the drop offset:
  // a bomb is made after the frame's tweens ran).
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += static_cast<float>(engine::Engine::kHeadlessFrame)) {
      e.Iterate(engine::Engine::kHeadlessFrame);
      for (Sphere* s : e.scene().FindObjectsOfType<Sphere>()) {
        if (s->type != BallType::Bomb) continue;
        const engine::HandleId id = s->handle();
        if (!seen.insert({id.index, id.generation}).second) continue;
        targets.push_back(s->transform().position() - rain_bomb::kDropFrom);
      }
    }
  }

  engine::Engine e;
  MonoUtils* holder = nullptr;
  std::vector<SphereController*> chains;
  std::set<std::pair<uint32_t, uint32_t>> seen;
  std::vector<Vec3> targets;
};

TEST_F(RainTest, WithTwoBallsInSightEveryBombFallsOnTheFront) {
  AddBall(0, {0, 1, 0});
  AddBall(0, {9, 1, 0});  // out of sight
  AddBall(1, {-1, 2, 0});
  holder->StartRainBomb();
  Step(8);
  ASSERT_EQ(targets.size(), 5u);
  for (const Vec3& t : targets) EXPECT_NEAR(Vec3::Distance(t, {0, 1, 0}), 0, 1e-4f);
  EXPECT_EQ(holder->numDroppingBomb, 0);
  EXPECT_TRUE(GameState::IsNormal()) << "every bomb ended its flight";
}

TEST_F(RainTest, FiveBombsAtMostEachOnAQuietBoard) {
  for (int k = 0; k < 8; ++k) AddBall(k % 2, {-2.0f + 0.5f * static_cast<float>(k), 0, 0});
  GameState::BeginJoining();
  holder->StartRainBomb();
  EXPECT_EQ(holder->numDroppingBomb, 1);
  Step(1);
  EXPECT_TRUE(targets.empty()) << "no bomb while a ball joins a chain";
  GameState::EndJoining();
  Step(10);
  EXPECT_EQ(targets.size(), 5u);
  EXPECT_EQ(holder->numDroppingBomb, 0);
  EXPECT_TRUE(GameState::IsNormal());
}

TEST_F(RainTest, ARainThatLosesSightOfTheBallsStops) {
  std::vector<Sphere*> balls;
  for (int k = 0; k < 4; ++k) balls.push_back(&AddBall(0, {0.5f * static_cast<float>(k), 0, 0}));
  holder->StartRainBomb();
  Step(0.1f);
  while (targets.empty()) Step(0.1f);
  // All but one roll out of sight.
  for (size_t k = 1; k < balls.size(); ++k) balls[k]->transform().SetPosition({9, 0, 0});
  Step(5);
  EXPECT_EQ(targets.size(), 1u);
  EXPECT_EQ(holder->numDroppingBomb, 0);

  // Fewer than two in sight from the start: no rain at all.
  holder->StartRainBomb();
  Step(2);
  EXPECT_EQ(targets.size(), 1u);
  EXPECT_EQ(holder->numDroppingBomb, 0);
}

}  // namespace
}  // namespace zindra
