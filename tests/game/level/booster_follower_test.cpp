/*
 * Checks the marker that shows a ball's booster. The first test builds markers by hand from the
 * MonoUtils template, gives each a ball and a booster kind through Init, and then follows picture,
 * position and lifetime as frames run. The second lets a real level spawn colour-changing balls
 * and compares the markers found in the scene with the balls in the chain.
 */
#include "game/level/booster_follower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/art/game_templates.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/mono_utils.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;

TEST(BoosterFollower, ShowsTheIconOfItsKindAndRidesOnTheBallUntilItGoes) {
  // A bare engine is enough here; the marker template comes from the MonoUtils object created in
  // its scene.
  engine::Engine e;
  MonoUtils& holder = CreateMonoUtils(e.scene());
  struct Case {
    BallBoosterType type;
    int icon;  // -1: the template's own picture
  };
  const Case cases[] = {{BallBoosterType::Rain, 0},     {BallBoosterType::Bomb, 1},
                        {BallBoosterType::MultiColor, 2}, {BallBoosterType::Color, 3},
                        {BallBoosterType::Backward, 4}, {BallBoosterType::DestroyBossProtector, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::GameObject& ball = e.scene().CreateObject("Ball");
    ball.transform().SetPosition({1, 2, 0});
    engine::GameObject* marker = engine::Instantiate(holder.changeColorFX);
    ASSERT_NE(marker, nullptr);
    auto* follower = marker->GetComponent<BoosterFollower>();
    ASSERT_NE(follower, nullptr);
    ASSERT_EQ(follower->sprite.size(), 5u);
    // Some other picture first, so a kept picture and a chosen one differ.
    const engine::Sprite templatePicture = follower->sprite[static_cast<size_t>((c.icon + 1) % 5)];
    follower->image->sprite = templatePicture;
    follower->Init(ball.transform(), c.type);
    const engine::Sprite expected =
        c.icon < 0 ? templatePicture : follower->sprite[static_cast<size_t>(c.icon)];
    EXPECT_EQ(follower->image->sprite.uv, expected.uv);

    // The ball moves after Init, so a marker that only copied the starting position would fail.
    ball.transform().SetPosition({-2, 0.5f, 0});
    e.Iterate(engine::Engine::kHeadlessFrame);
    EXPECT_EQ(marker->transform().position(), (Vec3{-2, 0.5f, 0}));

    engine::Ref<engine::GameObject> kept = marker;
    e.scene().Destroy(ball);
    // Two frames are allowed for the marker to go after its ball.
    e.Iterate(engine::Engine::kHeadlessFrame);
    e.Iterate(engine::Engine::kHeadlessFrame);
    EXPECT_FALSE(kept) << "the marker goes with its ball";
  }
}

// Every ball the spawner makes change colour carries a marker that follows it.
TEST(BoosterFollower, TheSpawnerMarksEveryColourChangingBall) {
  std::string wave;
  // Twenty-five balls leave room for two colour-changing ones with at least ten others between
  // them.
  for (int i = 0; i < 25; ++i) wave += "1 ";
  test::ChainFixture level(test::OnePathLevel(
      R"([{"listBalls": ")" + wave + R"("}])",
      R"("speed": 3, "numberChangeColorBallMax": 2, "minBallBetween2ColorBall": 10, "changeColorRate": 100, )"
      R"("chanceSpawnChangeColorBall": 1, )"));
  ASSERT_TRUE(level.StepUntil([&] { return level.chain().completeSpawning; }, 1800));
  std::vector<engine::GameObject*> changing;
  // Entries of the chain can be empty, hence the check before the flag is read.
  for (const auto& ball : level.chain().spheres)
    if (ball && ball->isAutoChangingColor) changing.push_back(&ball->gameObject());
  ASSERT_EQ(changing.size(), 2u);
  std::vector<engine::GameObject*> followed;
  for (BoosterFollower* marker : level.engine().scene().FindObjectsOfType<BoosterFollower>()) {
    followed.push_back(marker->target.get());
    EXPECT_EQ(marker->transform().position(), marker->target->transform().position());
  }
  // Comparing whole lists also rules out a ball with two markers or a marker on an ordinary ball;
  // the order has to agree as well.
  EXPECT_EQ(followed, changing);
}

}  // namespace
}  // namespace zindra
