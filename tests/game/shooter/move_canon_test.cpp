/*
 * Runs the cannon mover in a bare scene and records how far the cannon travels sideways.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/tween/easing.h"
#include "game/shooter/move_canon.h"

namespace zindra {
namespace {

// The mover's object goes to pointA once; the cannon swings between where it stood and
// pointB for good, upright.
TEST(MoveCanon, CannonSwingsBetweenItsStartAndPointB) {
  engine::Engine e;
  engine::Scene& scene = e.scene();
  engine::GameObject& cannon = scene.CreateObject("Cannon");
  cannon.transform().SetPosition({-2, -5, 0});
  engine::GameObject& a = scene.CreateObject("A");
  a.transform().SetPosition({0, 3, 0});
  engine::GameObject& b = scene.CreateObject("B");
  b.transform().SetPosition({2, -5, 0});
  engine::GameObject& mover = scene.CreateObject("Mover");
  auto& swing = mover.AddComponent<MoveCanon>();
  swing.pointA = &a;
  swing.pointB = &b;
  swing.tweenArgs.speed = 4;
  swing.tweenArgs.easeType = engine::EaseType::linear;

  // Both start beyond the opposite end of the swing, so the first frame already replaces them with
  // real positions.
  float lowest = 10, highest = -10;
  for (int frame = 0; frame < 240; ++frame) {
    e.Iterate(engine::Engine::kHeadlessFrame);
    const engine::Vec3 at = cannon.transform().position();
    lowest = std::min(lowest, at.x);
    highest = std::max(highest, at.x);
    // The start and pointB are both at height -5, so any change of height would be a stray
    // movement.
    ASSERT_NEAR(at.y, -5, 1e-4f);
  }
  EXPECT_NEAR(lowest, -2, 0.1f);
  EXPECT_NEAR(highest, 2, 0.1f);
  // The test never assigns `hand`; the mover has to find the cannon itself.
  EXPECT_EQ(swing.hand.get(), &cannon);
  EXPECT_NEAR(mover.transform().position().y, 3, 1e-3f);
}

}  // namespace
}  // namespace zindra
