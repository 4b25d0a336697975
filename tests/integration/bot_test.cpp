#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "game/art/cannon_templates.h"
#include "game/art/game_templates.h"
#include "game/art/template_names.h"
#include "game/bot/bot_player.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/items/item.h"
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
MainController& StartWithBot(engine::Engine& e, Attacks level, int number, uint64_t seed, BotPlayer*& bot) {
  GameState::Reset();
  SphereController::ResetStaticsForTests();
  Sphere::soluongbang = 0;
  RegisterGameTemplates();
  CreateMonoUtils(e.scene());
  MainController& main = StartChainLevel(e.scene(), std::make_shared<const Attacks>(std::move(level)), number);
  engine::Instantiate(names::kCannon);
  CreateBound(e.scene(), {4.2f, 7.0f});
  bot = &AddBotPlayer(e.scene(), seed);
  return main;
}

Outcome PlayWithBot(int level, uint64_t seed) {
  engine::Engine::Config config;
  config.seed = seed;
  engine::Engine e(config);
  LevelLoadResult loaded = LoadLevel(level);
  EXPECT_TRUE(loaded.ok()) << "level " << level << " does not load";
  if (!loaded.ok()) return {};
  BotPlayer* bot = nullptr;
  MainController& main = StartWithBot(e, std::move(*loaded.attacks), level, seed, bot);

  Outcome out;
  int frames = 0;
  while (frames < kMaxFrames && main.status != MainController::Status::Completed) {
    e.Iterate(engine::Engine::kHeadlessFrame);
    ++frames;
  }
  out.finished = main.status == MainController::Status::Completed;
  out.won = out.finished && main.isWin;
  out.shots = bot->shotsFired();
  out.holes = main.numBallFallHoles;
  out.seconds = static_cast<float>(frames) * engine::Engine::kHeadlessFrame;
  return out;
}

// An item lies low on the right, away from the chain along the top: well within its life
// the bot spends a shot on it rather than throwing balls away.
TEST(BotItems, AnItemNoChainBallHidesIsPickedUp) {
  constexpr const char* kLevel = R"({
    "speed": 0.3, "paths": [{"nodes": [[-4.2, 5.0], [0, 5.2], [4.2, 5.0]]}],
    "attacks": [{"ballFrom": 14, "ballTo": 14, "SoLuongMauBall": 4}]})";
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Engine::Config config;
    config.seed = seed;
    engine::Engine e(config);
    LevelLoadResult loaded = LoadLevelText(kLevel, "items.json", std::nullopt);
    ASSERT_TRUE(loaded.ok());
    BotPlayer* bot = nullptr;
    StartWithBot(e, std::move(*loaded.attacks), 1, seed, bot);
    // Once the chain is on the board, as an item would come.
    for (int frame = 0; frame < 3 * 60; ++frame) e.Iterate(engine::Engine::kHeadlessFrame);
    engine::GameObject* dropped = engine::Instantiate(names::kItemCoin, engine::Vec3{2.6f, -3.2f, -0.3f});
    ASSERT_NE(dropped, nullptr);
    engine::Ref<Item> item = dropped->GetComponent<Item>();
    ASSERT_TRUE(item);
    for (int frame = 0; frame < 8 * 60 && item && !item->collected(); ++frame) e.Iterate(engine::Engine::kHeadlessFrame);
    EXPECT_TRUE(item && item->collected());
  }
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
