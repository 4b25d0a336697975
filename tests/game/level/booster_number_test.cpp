/*
 * Checks that the texts showing booster counts are rewritten when a count changes. Several
 * displays are built on a bare engine, one frame fills them from fresh settings, and later changes
 * must reach them without another frame.
 */
#include "game/level/booster_number.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/progress/corvane_utils.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using Boosters = Corvane::UtilsProgress;

// Every display of a booster follows its count, whoever changes it; others stay put, and
// a display that is gone hears nothing.
TEST(BoosterNumber, EveryDisplayOfTheBoosterShowsEachChange) {
  testing::TempSettings settings;
  engine::Engine e;
  auto display = [&](int id) -> engine::Text& {
    engine::GameObject& object = e.scene().CreateObject("Count");
    engine::Text& text = object.AddComponent<engine::Text>();
    object.AddComponent<BoosterNumber>().boosterID = id;
    return text;
  };
  engine::Text& row = display(2);
  engine::Text& other = display(2);
  engine::Text& bomb = display(1);
  engine::Text& gone = display(2);
  // The id is given after the component is added, so the first text is read only after a frame.
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(row.text, "7");
  EXPECT_EQ(bomb.text, "7");

  e.scene().Destroy(gone.gameObject());
  e.Iterate(engine::Engine::kHeadlessFrame);
  // A marker text: a needless rewrite would put "7" back and be seen.
  bomb.text = "untouched";
  Boosters::ChangeBoosterNumber(2, 4);
  EXPECT_EQ(row.text, "11");
  EXPECT_EQ(other.text, "11");
  EXPECT_EQ(bomb.text, "untouched");
  Boosters::ChangeBoosterNumber(2, -11);
  EXPECT_EQ(row.text, "0");
}

}  // namespace
}  // namespace zindra
