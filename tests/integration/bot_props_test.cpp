// The bot plays around the props: it sends no ball into a standing obstacle and never
// presses a two-point spot, which would move the cannon instead of firing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "game/art/cannon_templates.h"
#include "game/art/game_templates.h"
#include "game/bosses/tat_hien_vat_chan.h"
#include "game/bot/bot_player.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/shooter/bound.h"
#include "game/shooter/canon.h"

namespace zindra {
namespace {

// Counts the shots that reach the obstacle it sits on.
class ShotsTaken : public engine::Component {
 public:
  int taken = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    if (const Sphere* ball = other.GetComponent<Sphere>(); ball && ball->status == BallStatus::Flying) ++taken;
  }
};

// The chain rolls along the top; a stone stands between it and the cannon from the start,
// and a spot lies on the chain's row, where the bot would tap to aim at the balls there.
constexpr const char* kLevel = R"({
  "speed": 0.3, "paths": [{"nodes": [[-4.2, 5.0], [0, 5.2], [4.2, 5.0]]}],
  "attacks": [{"ballFrom": 30, "ballTo": 30, "SoLuongMauBall": 4}],
  "props": [{"kind": "timedObstacle", "position": [0, 2.5], "a": 0, "b": 3000},
            {"kind": "twoPointSpot", "position": [-1.6, 5.1]}]})";

TEST(BotProps, NoShotGoesIntoAStandingStoneAndNoTapOnASpot) {
  for (uint64_t seed = 1; seed <= 2; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Engine::Config config;
    config.seed = seed;
    engine::Engine e(config);
    GameState::Reset();
    SphereController::ResetStaticsForTests();
    Sphere::soluongbang = 0;
    RegisterGameTemplates();
    CreateMonoUtils(e.scene());
    LevelLoadResult level = LoadLevelText(kLevel, "bot props", RegisteredTemplates());
    ASSERT_TRUE(level.ok());
    StartChainLevel(e.scene(), std::make_shared<const Attacks>(std::move(*level.attacks)), 1);
    engine::Instantiate(names::kCannon);
    CreateBound(e.scene(), {4.2f, 7.0f});
    BotPlayer& bot = AddBotPlayer(e.scene(), seed);
    e.Iterate(engine::Engine::kHeadlessFrame);
    auto obstacles = e.scene().FindObjectsOfType<TatHienVatChan>();
    ASSERT_EQ(obstacles.size(), 1u);
    ShotsTaken& stone = obstacles[0]->VatChan->AddComponent<ShotsTaken>();
    const engine::Vec3 cannon = Canon::instance->canon->transform().position();

    for (int frame = 0; frame < 60 * 30; ++frame) e.Iterate(engine::Engine::kHeadlessFrame);
    EXPECT_GT(bot.shotsFired(), 10);
    EXPECT_EQ(stone.taken, 0);
    EXPECT_EQ(Canon::instance->canon->transform().position(), cannon);
  }
}

}  // namespace
}  // namespace zindra
