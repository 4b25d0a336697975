/*
 * Checks where the map is scrolled to when it opens. The first test feeds plain numbers to
 * MapScrollPosition; the second opens the real scene with 30 levels and compares the content's
 * position with the same rule worked out from the stone's height. A position of 0 rests the map on
 * its bottom end, and more negative values move it down to show higher stones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/map/map_controller.h"
#include "game/map/map_layout.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "game/screen/c_camera.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

// The position is 384 minus the stone's height, kept between two ends. For a 3000 tall map the
// ends are 0 and 1280 - 3000 = -1720: a stone at 1500 gives -1116, one at 2104 just meets the top
// end, and one at 2800 would give -2416 and is held at -1720. When the map is shorter than the
// view the top end wins: 1280 - 1000 = 280.
TEST(MapScroll, TheUnlockedStoneSitsLowInTheViewUnlessAnEndOfTheMapIsReached) {
  struct Case {
    const char* name;
    float halfView, content, buttonY, position;
  };
  // View 1280 tall (H 640): the stone goes 384 above the view's bottom.
  const std::vector<Case> cases = {
      {"near the bottom: the map rests on its bottom end", 640, 3000, 230, 0},
      {"exactly 384 up: still the bottom end", 640, 3000, 384, 0},
      {"in the middle: the stone 384 above the view's bottom", 640, 3000, 1500, -1116},
      {"just below the top pin", 640, 3000, 2104, -1720},
      {"near the top: the map's top meets the view's top", 640, 3000, 2800, -1720},
      {"a map shorter than the view hangs from its top", 640, 1000, 230, 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(MapScrollPosition(c.halfView, c.content, c.buttonY), c.position);
  }
}

TEST(MapScroll, TheMapOpensAtTheUnlockedLevel) {
  struct Case {
    int unlocked;
    const char* end;  // "bottom", "top" or "" for a stone in between
  };
  // Level 40 lies beyond the 30 stones, so the map must open at the last one, as for level 30.
  const std::vector<Case> cases = {{1, "bottom"}, {9, ""}, {30, "top"}, {40, "top"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
    testing::SceneFixture game(30);
    LevelController::SetUnlockLevel(c.unlocked);
    game.Open(SceneIds::kMap);
    const engine::RectTransform& content = *MapController::instance->content;
    // The camera's height is in world units, at 100 canvas units each; a height of 6.4 gives the
    // 640 used above.
    const float halfView = UICamera::instance->height * 100;
    const float y = MapLayout::StonePosition(std::min(c.unlocked, 30)).y;
    // In between, the stone stands 0.6 of the half view above the bottom, which is 384 for a half
    // view of 640.
    const float expected = std::string(c.end) == "bottom" ? 0.0f
                           : std::string(c.end) == "top"  ? 2 * halfView - content.rect().height
                                                          : 0.6f * halfView - y;
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, expected);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0);
  }
}

}  // namespace
}  // namespace zindra
