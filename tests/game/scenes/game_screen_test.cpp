#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/bonus_flight.h"
#include "game/level/guide.h"
#include "game/level/guide_controller.h"
#include "game/level/kind_hints.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level_dialogs/pause_dialog.h"
#include "game/progress/level_controller.h"
#include "game/scenes/game_hud.h"
#include "game/scenes/scene_ids.h"
#include "game/shooter/ball_shooter.h"
#include "game/shooter/cannon_rig.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

// The game screen with the shipped levels, as a player meets it.
class GameScreenTest : public ::testing::Test {
 protected:
  GameScreenTest() : game(testing::SceneFixture::kInstalledLevels) {}

  void Play(int level) {
    LevelController::SetCurrentLevel(level);
    game.Open(SceneIds::kGame);
    game.StepSeconds(1);
  }
  PauseDialog* Paused() {
    return DialogController::instance ? dynamic_cast<PauseDialog*>(DialogController::instance->current.get()) : nullptr;
  }

  testing::SceneFixture game;
};

// A world rectangle (x, y the lower left corner) of an interface element: one canvas
// pixel is a hundredth of a world unit, the canvas centred on the camera.
engine::Rect WorldRect(const engine::RectTransform& rect) {
  const engine::Rect area = rect.CanvasRect();
  const engine::Vec2 canvas = rect.canvas()->size();
  const engine::Vec3 camera = engine::Camera::main()->transform().position();
  return {camera.x + (area.x - canvas.x / 2) / 100, camera.y + (area.y - canvas.y / 2) / 100, area.width / 100,
          area.height / 100};
}

float DistanceToRect(engine::Vec2 p, const engine::Rect& r) {
  const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
  const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
  return std::sqrt(dx * dx + dy * dy);
}

// On phones from 16:9 to 19.5:9 and on a 4:3 tablet, in every shipped level, each booster
// button lies on the screen and clear of the cannon's turning sweep (its loaded and next
// ball included), of every path's groove and of the hole.
TEST_F(GameScreenTest, BoosterButtonsKeepClearOfTheCannonAndThePaths) {
  using namespace cannon_rig;
  const float sweep = std::max(std::hypot(kNextX, kNextY) + Sphere::RADIUS * kNextScale, kMuzzleY + Sphere::RADIUS);
  constexpr float kGrooveReach = 0.37f, kHoleReach = 0.63f;
  struct Size {
    int width, height;
  };
  for (Size size : {Size{720, 1280}, Size{1080, 2340}, Size{1536, 2048}}) {
    engine::Screen::SetSize(size.width, size.height);
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << ", level " << level);
      Play(level);
      ASSERT_NE(BallShooter::instance, nullptr);
      const engine::Vec3 cannon = BallShooter::instance->transform().parent()->position();
      for (int id = 0; id < 5; ++id) {
        const auto& rect = *game.Get("Footer Booster " + std::to_string(id)).GetComponent<engine::RectTransform>();
        const engine::Rect canvasArea = rect.CanvasRect();
        const engine::Vec2 canvas = rect.canvas()->size();
        EXPECT_TRUE(canvasArea.x >= 0 && canvasArea.y >= 0 && canvasArea.x + canvasArea.width <= canvas.x &&
                    canvasArea.y + canvasArea.height <= canvas.y)
            << "booster " << id << " leaves the screen";
        const engine::Rect button = WorldRect(rect);
        EXPECT_GT(DistanceToRect(cannon.xy(), button), sweep) << "booster " << id;
        for (const auto& chain : MainController::instance->sphereControllers) {
          const auto& points = chain->Waypoints().points();
          ASSERT_FALSE(points.empty());
          float nearest = DistanceToRect(points.back().xy(), button) - kHoleReach;
          for (const engine::Vec3& p : points) nearest = std::min(nearest, DistanceToRect(p.xy(), button) - kGrooveReach);
          EXPECT_GT(nearest, 0) << "booster " << id;
        }
      }
    }
  }
}

// The pause button is the only way off the screen, and leaving takes a second choice in
// the pause menu.
TEST_F(GameScreenTest, PauseOpensTheMenuAndOnlyTheMenuLeadsToTheMap) {
  Play(2);
  EXPECT_EQ(game.Find("Map"), nullptr) << "no button on the screen leaves the level at one tap";
  game.Tap(game.Get("Pause"));
  ASSERT_NE(Paused(), nullptr);
  EXPECT_EQ(MainController::instance->numShots, 0) << "the tap paused and did not shoot";
  game.StepSeconds(1);
  EXPECT_TRUE(GameState::pauseGame);
  EXPECT_NE(Paused()->music, nullptr);
  EXPECT_NE(Paused()->sound, nullptr);

  game.Tap(game.Get("Continue"));
  game.StepSeconds(1);
  EXPECT_EQ(Paused(), nullptr);
  EXPECT_FALSE(GameState::pauseGame);
  EXPECT_EQ(game.e.activeSceneIndex(), SceneIds::kGame);

  game.Tap(game.Get("Pause"));
  game.StepSeconds(1);
  game.Tap(game.Get("Map"));
  EXPECT_TRUE(game.StepUntil([&] { return game.e.activeSceneIndex() == SceneIds::kMap; }));
}

TEST_F(GameScreenTest, TheSwitchBallsHintOpensLevelThree) {
  // Seen before: levels 3, 5 and 7 show it again, other levels do not. Level 3's hidden
  // balls would take its start while their own hint is new.
  Guide::SetDone(Guide::Type::HiddenBall, true);
  Guide::SetDone(Guide::Type::TipSwitchBalls, true);
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    Play(level);
    ASSERT_NE(GuideController::instance, nullptr);
    EXPECT_EQ(GuideController::instance->IsShowing(Guide::Type::TipSwitchBalls), level == 3);
  }

  Play(3);
  game.Tap(game.Get("Got it"));
  EXPECT_FALSE(GuideController::instance->IsShowing());
  EXPECT_TRUE(Guide::IsDone(Guide::Type::TipSwitchBalls));
}

// Level 4 brings in ice: its first start explains it, the next one no more.
TEST_F(GameScreenTest, TheIceHintOpensTheFirstIcyLevelOnce) {
  Guide::SetDone(Guide::Type::HiddenBall, true);
  Guide::SetDone(Guide::Type::TipSwitchBalls, true);
  Play(4);
  ASSERT_NE(GuideController::instance, nullptr);
  EXPECT_TRUE(GuideController::instance->IsShowing(Guide::Type::IceCover));
  EXPECT_FALSE(GuideController::instance->IsShowing(Guide::Type::TipSwitchBalls));
  game.Tap(game.Get("Got it"));
  EXPECT_FALSE(GuideController::instance->IsShowing());
  EXPECT_TRUE(Guide::IsDone(Guide::Type::IceCover));

  Play(4);
  EXPECT_FALSE(GuideController::instance->IsShowing());
}

// Each kind hint a level start may ask for has its panel in the game scene, with its
// message; asking for a missing one would show nothing.
TEST_F(GameScreenTest, EveryKindHintHasItsPanel) {
  Play(2);
  ASSERT_NE(GuideController::instance, nullptr);
  std::set<std::string> messages;
  for (Guide::Type kind : KindHintOrder()) {
    SCOPED_TRACE(Guide::TypeName(kind));
    Guide* guide = GuideController::instance->GetGuide(kind);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->messageText, nullptr);
    EXPECT_FALSE(guide->messageText->text.empty());
    EXPECT_TRUE(messages.insert(guide->messageText->text).second) << "the message of another kind";
  }
}

TEST_F(GameScreenTest, ScoreFlightsEndOnTheScore) {
  Play(2);
  const GameHud* hud = game.Get("LevelBar").GetComponent<GameHud>();
  ASSERT_NE(hud, nullptr);
  auto worldOf = [](const engine::Text& text) {
    const engine::Rect area = text.rectTransform().CanvasRect();
    const engine::Vec2 canvas = text.rectTransform().canvas()->size();
    const engine::Vec3 camera = engine::Camera::main()->transform().position();
    return engine::Vec2{camera.x + (area.x + area.width / 2 - canvas.x / 2) / 100,
                        camera.y + (area.y + area.height / 2 - canvas.y / 2) / 100};
  };
  const engine::Vec3 target = MonoUtils::instance->scoreMoveTarget->transform().position();
  const engine::Vec2 end{target.x - kScoreFlightLead, target.y};
  const engine::Vec2 score = worldOf(*hud->scoreText), label = worldOf(*hud->levelText);
  EXPECT_LT((end - score).Magnitude(), 0.05f);
  EXPECT_GT((end - label).Magnitude(), 1.0f);
}

}  // namespace
}  // namespace zindra
