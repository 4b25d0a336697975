// A boss's health as a row of hearts: how many hits it takes, which bar narrows at each
// hit, and that hits after the last one change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/bosses/heart_health.h"

namespace zindra {
namespace {

constexpr float kBarWidth = 90;

// A HUD of `hearts` cells, each holding its bar as its first child.
engine::GameObject& MakeHud(engine::Engine& e, int hearts) {
  engine::GameObject& hud = e.scene().CreateObject("HUD");
  for (int i = 0; i < hearts; ++i) {
    engine::GameObject& cell = e.scene().CreateObject("Heart" + std::to_string(i), &hud.transform());
    engine::Ui::MakeElement(cell.transform(), "Bar", {kBarWidth, 20});
    engine::Ui::MakeElement(cell.transform(), "Frame", {kBarWidth + 10, 24});
  }
  return hud;
}

std::vector<float> BarWidths(const HeartHealth& health) {
  std::vector<float> widths;
  for (const auto& bar : health.masks) widths.push_back(bar->size().x);
  return widths;
}

TEST(HeartHealth, HeartsAreUsedUpFromTheLastToTheFirst) {
  struct Step {
    int hits;  // in total so far
    std::vector<float> widths;
  };
  struct Case {
    int hearts, strength;
    std::vector<Step> steps;
  } cases[] = {
      {3, 3, {{1, {90, 90, 60}}, {2, {90, 90, 30}}, {3, {90, 90, 0}}, {4, {90, 60, 0}}, {6, {90, 0, 0}},
              {8, {30, 0, 0}}, {9, {0, 0, 0}}}},
      {2, 1, {{1, {90, 0}}, {2, {0, 0}}}},
      {1, 4, {{1, {67.5f}}, {3, {22.5f}}, {4, {0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hearts) + " hearts of " + std::to_string(c.strength));
    engine::Engine e;
    HeartHealth health;
    health.heartStrength = c.strength;
    health.Setup(&MakeHud(e, c.hearts));
    EXPECT_EQ(health.heartCount, c.hearts);
    EXPECT_EQ(health.heartRemain, c.hearts * c.strength);
    EXPECT_FLOAT_EQ(health.maxWidth, kBarWidth);
    int hits = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE("after hit " + std::to_string(step.hits));
      for (; hits < step.hits; ++hits) EXPECT_TRUE(health.TakeHit());
      EXPECT_EQ(BarWidths(health), step.widths);
      EXPECT_EQ(health.heartRemain, c.hearts * c.strength - hits);
      EXPECT_EQ(health.IsDead(), hits == c.hearts * c.strength);
    }
    // A hit after the last one: nothing changes, no bar below the first is looked for.
    EXPECT_FALSE(health.TakeHit());
    EXPECT_EQ(health.heartRemain, 0);
    EXPECT_EQ(BarWidths(health), c.steps.back().widths);
  }
}

TEST(HeartHealth, EachHeartShowsTheShareOfItsHitsLeft) {
  engine::Engine e;
  HeartHealth health;
  health.heartStrength = 4;
  health.Setup(&MakeHud(e, 3));
  for (int i = 0; i < 5; ++i) health.TakeHit();
  EXPECT_FLOAT_EQ(health.HeartShare(0), 1);
  EXPECT_FLOAT_EQ(health.HeartShare(1), 0.75f);
  EXPECT_FLOAT_EQ(health.HeartShare(2), 0);
}

}  // namespace
}  // namespace zindra
