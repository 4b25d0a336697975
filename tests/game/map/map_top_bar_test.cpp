/*
 * Checks that the ruby balance and the icon buttons keep the same distances from the map strip's
 * sides and the screen's top, whatever the window's shape. The distances measured at the design
 * size serve as the reference. They are compared with those of maps opened at other sizes, and
 * with those of an open map whose window is resized. OpenMapAt sets the size, opens the scene and
 * measures; ExpectSameInsets compares.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

using testing::SceneFixture;

// The ruby balance and the icon buttons (level 11 shows them all).
const std::vector<std::string> kBarElements = {"Rubies", "Rate", "Feedback", "More"};

// Rectangles are taken in canvas space, so elements under different parents can be compared
// directly.
engine::Rect CanvasRectOf(SceneFixture& game, const std::string& name) {
  return game.Get(name).GetComponent<engine::RectTransform>()->CanvasRect();
}

// Where an element sits against the map strip's sides and the screen's top edge.
struct Insets {
  float left, right, top;
};

Insets InsetsOf(SceneFixture& game, const std::string& name) {
  const engine::Rect strip = CanvasRectOf(game, "Content");
  const engine::Rect screen = CanvasRectOf(game, "Screen");
  const engine::Rect element = CanvasRectOf(game, name);
  // Left and right are measured inwards from the strip's edges and top downwards from the screen's
  // upper edge, with y growing upwards. On a strip at x 0 and 720 wide, an element at x 600 and 80
  // wide has left 600 and right 40. A negative side means it sticks out of the strip.
  return {element.x - strip.x, strip.x + strip.width - (element.x + element.width),
          screen.y + screen.height - (element.y + element.height)};
}

std::map<std::string, Insets> BarInsets(SceneFixture& game) {
  std::map<std::string, Insets> out;
  for (const std::string& name : kBarElements) out[name] = InsetsOf(game, name);
  return out;
}

// Matching the reference is not enough: the signs are checked too, so a bar that hangs off the
// strip in both measurements still fails.
void ExpectSameInsets(const std::map<std::string, Insets>& actual, const std::map<std::string, Insets>& expected) {
  for (const std::string& name : kBarElements) {
    SCOPED_TRACE(name);
    const Insets& a = actual.at(name);
    const Insets& e = expected.at(name);
    EXPECT_NEAR(a.left, e.left, 0.01f);
    EXPECT_NEAR(a.right, e.right, 0.01f);
    EXPECT_NEAR(a.top, e.top, 0.01f);
    EXPECT_GE(a.left, 0) << "on the map strip";
    EXPECT_GE(a.right, 0) << "on the map strip";
    EXPECT_GT(a.top, 0) << "below the screen's top edge";
  }
}

std::map<std::string, Insets> OpenMapAt(SceneFixture& game, int width, int height) {
  // The size is set before the scene opens, so the map is laid out for it from the start.
  engine::Screen::SetSize(width, height);
  LevelController::SetUnlockLevel(11);
  game.Open(SceneIds::kMap);
  game.Frame();
  return BarInsets(game);
}

TEST(MapTopBar, TheBarSitsOnTheMapStripWhereAPhoneShowsItAtEveryScreenShape) {
  // The design phone: the strip is the whole screen, so the bar is in the screen's top
  // corners as it always was.
  std::map<std::string, Insets> phone;
  {
    // The inner scope ends this fixture before the loop creates its own; the measured numbers
    // outlive it.
    SceneFixture game(12);
    phone = OpenMapAt(game, engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    const engine::Rect strip = CanvasRectOf(game, "Content"), screen = CanvasRectOf(game, "Screen");
    // The reference is meaningful only if the strip fills the design screen, so the test stops
    // here if it does not.
    ASSERT_FLOAT_EQ(strip.x, screen.x);
    ASSERT_FLOAT_EQ(strip.width, screen.width);
  }
  struct Case {
    const char* name;
    int width, height;
  };
  const std::vector<Case> cases = {
      {"a 19.5:9 phone", 1170, 2532}, {"a 20:9 phone, taller than the design", 1080, 2400},
      {"a 4:3 tablet", 1536, 2048},    {"a 16:9 desktop window", 1280, 720},
      {"an ultrawide window", 2560, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture game(12);
    ExpectSameInsets(OpenMapAt(game, c.width, c.height), phone);
  }
}

TEST(MapTopBar, TheBarFollowsTheStripWhenTheWindowTurnsWide) {
  SceneFixture game(12);
  const std::map<std::string, Insets> phone =
      OpenMapAt(game, engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  engine::Screen::SetSize(1280, 720);
  // The scene is not reopened: the live layout has to pick up the new size, and gets two frames to
  // do so before it is measured.
  game.Frame();
  game.Frame();
  ExpectSameInsets(BarInsets(game), phone);
}

}  // namespace
}  // namespace zindra
