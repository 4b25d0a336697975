// The ruby counter on the game screen: where coins and gems land, and that it keeps clear
// of the level bar's other parts on every phone shape.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/ruby_counter.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

// Turns the centre of a canvas rectangle into a world position, at 100 canvas units to one world
// unit and measured from the camera. On a canvas 720 wide, a centre at x 460 lies (460 - 360) /
// 100 = 1 unit right of the camera.
engine::Vec2 WorldCentre(const engine::RectTransform& rect) {
  const engine::Rect area = rect.CanvasRect();
  const engine::Vec2 canvas = rect.canvas()->size();
  const engine::Vec3 camera = engine::Camera::main()->transform().position();
  return {camera.x + (area.x + area.width / 2 - canvas.x / 2) / 100,
          camera.y + (area.y + area.height / 2 - canvas.y / 2) / 100};
}

// The comparisons are strict, so rectangles that share only an edge do not overlap: one from 0 to
// 10 and one from 10 to 20 are clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(RubyCounterScreen, CoinsAndGemsLandOnTheCounterWhichKeepsClearOfTheBar) {
  struct Size {
    int width, height;
  };
  // A 9:16 phone, a taller and narrower one, and a wide 3:4 screen.
  for (Size size : {Size{720, 1280}, Size{1080, 2340}, Size{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    testing::SceneFixture game(testing::SceneFixture::kInstalledLevels);
    // The size is set before the scene opens, so the scene is built for the shape under test.
    engine::Screen::SetSize(size.width, size.height);
    LevelController::SetCurrentLevel(1);
    game.Open(SceneIds::kGame);
    game.StepSeconds(0.5f);
    ASSERT_NE(RubyCounter::instance, nullptr);
    ASSERT_TRUE(RubyCounter::instance->icon);
    const engine::Vec2 icon = WorldCentre(*RubyCounter::instance->icon);
    ASSERT_TRUE(MainController::instance && MainController::instance->gemTransforms);
    // The tolerance of 0.05 world units is 5 canvas units at the scale used by WorldCentre.
    EXPECT_LT((MainController::instance->gemTransforms->transform().position().xy() - icon).Magnitude(), 0.05f);
    EXPECT_LT((MonoUtils::instance->coinMoveTarget->transform().position().xy() - icon).Magnitude(), 0.05f);

    const engine::RectTransform& counter = *RubyCounter::instance->GetComponent<engine::RectTransform>();
    const engine::Rect area = counter.CanvasRect();
    const engine::Vec2 canvas = counter.canvas()->size();
    // The whole counter must lie on the canvas, not just its centre.
    EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= canvas.x && area.y + area.height <= canvas.y);
    for (const char* neighbour : {"Pause", "ScoreBar", "LevelBar"})
      EXPECT_FALSE(Overlap(area, game.Get(neighbour).GetComponent<engine::RectTransform>()->CanvasRect())) << neighbour;
  }
}

}  // namespace
}  // namespace zindra
