#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/bot/bot_player.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/footer_booster.h"
#include "game/level/main_controller.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

// A short, fast path and a long wave in five colours: the chain soon comes near the hole.
constexpr const char* kRushLevel = R"({
  "speed": 1.2, "maxSameBalls": 2,
  "paths": [{"nodes": [[-3.4, 5.5], [3.4, 5.5], [3.4, 3.0], [-3.4, 3.0], [-3.4, 0.5], [0.5, 0.5]]}],
  "attacks": [{"ballFrom": 70, "ballTo": 70, "SoLuongMauBall": 5}], "cannonPosition": [0, -4.8]})";

int Owned() {
  int total = 0;
  for (int id = FooterBooster::RainBomb; id <= FooterBooster::Backward; ++id)
    total += Corvane::UtilsProgress::GetBoosterNumber(id);
  return total;
}

// The bot spends boosters it owns when a chain nears its hole, through the buttons of the
// game screen, and with none left it never taps its way into the shop.
TEST(BotBoosters, SpentWhenAChainNearsTheHoleAndNeverBought) {
  for (const int each : {7, 0}) {
    SCOPED_TRACE("owning " + std::to_string(each) + " of each");
    testing::SceneFixture game(1);
    std::ofstream(LevelFilePath(game.levelsDir(), 1)) << kRushLevel;
    for (int id = FooterBooster::RainBomb; id <= FooterBooster::Backward; ++id)
      Corvane::UtilsProgress::SetBoosterNumber(id, each);
    LevelController::SetCurrentLevel(1);
    game.Open(SceneIds::kGame);
    AddBotPlayer(game.e.scene(), 1);

    bool shopSeen = false;
    for (int frame = 0; frame < 30 * 60 && MainController::instance &&
                        MainController::instance->status == MainController::Status::Playing;
         ++frame) {
      game.Frame();
      DialogController* dialogs = DialogController::instance;
      shopSeen = shopSeen || (dialogs && dialogs->IsDialogShowing(DialogType::Shop));
    }
    if (each > 0) {
      EXPECT_LT(Owned(), 5 * each);
    } else {
      EXPECT_EQ(Owned(), 0);
    }
    EXPECT_FALSE(shopSeen);
  }
}

}  // namespace
}  // namespace zindra
