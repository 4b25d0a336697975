#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "game/art/cannon_templates.h"
#include "game/art/game_templates.h"
#include "game/bot/bot_player.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/shooter/bound.h"

namespace zindra {
namespace {

struct Outcome {
  bool finished = false;
  bool won = false;
  int shots = 0;
  int holes = 0;
  float seconds = 0;
};

// Ten minutes of play is far more than any of these levels needs.
constexpr int kMaxFrames = 60 * 60 * 10;

// The level as the game plays it, with the cannon, the field's edge and the bot.
Outcome PlayWithBot(int level, uint64_t seed) {
  engine::Engine::Config config;
  config.seed = seed;
  engine::Engine e(config);
  GameState::Reset();
  SphereController::ResetStaticsForTests();
  Sphere::soluongbang = 0;
  RegisterGameTemplates();
  LevelLoadResult loaded = LoadLevel(level);
  EXPECT_TRUE(loaded.ok()) << "level " << level << " does not load";
  if (!loaded.ok()) return {};
  CreateMonoUtils(e.scene());
  MainController& main = StartChainLevel(e.scene(), std::make_shared<const Attacks>(std::move(*loaded.attacks)), level);
  engine::Instantiate(names::kCannon);
  CreateBound(e.scene(), {4.2f, 7.0f});
  BotPlayer& bot = AddBotPlayer(e.scene(), seed);

  Outcome out;
  int frames = 0;
  while (frames < kMaxFrames && main.status != MainController::Status::Completed) {
    e.Iterate(engine::Engine::kHeadlessFrame);
    ++frames;
  }
  out.finished = main.status == MainController::Status::Completed;
  out.won = out.finished && main.isWin;
  out.shots = bot.shotsFired();
  out.holes = main.numBallFallHoles;
  out.seconds = static_cast<float>(frames) * engine::Engine::kHeadlessFrame;
  return out;
}

class BotWins : public testing::TestWithParam<int> {};

TEST_P(BotWins, EveryOneOfFiveSeeds) {
  const int level = GetParam();
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
    const Outcome out = PlayWithBot(level, seed);
    // Five balls in a hole would already have needed the continue offer.
    EXPECT_TRUE(out.won && out.holes < 5) << "finished " << out.finished << ", holes " << out.holes << ", shots " << out.shots
                         << ", after " << out.seconds << " s";
    EXPECT_GT(out.shots, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, BotWins, testing::Values(1, 2, 3));

}  // namespace
}  // namespace zindra
