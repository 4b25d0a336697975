/*
 * Flies Bullets without balls or level in an engine advanced by fixed frames, so each position can
 * be worked out beforehand. A test makes a shot with its flight flags, arms it with Init, which
 * gives speed, target and direction, and then steps frames and compares. The cases cover straight
 * and zigzag flight, the single bounce and the removal at the end of the lifetime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/bosses/bullet.h"

// How a boss projectile flies and how long it lives, on bare projectiles.

namespace zindra {
namespace {

using engine::Vec3;

constexpr float kFrame = static_cast<float>(engine::Engine::kHeadlessFrame);

struct Flight {
  engine::Engine e;
  // Must stay below the engine: members are built in the order they are declared, and this one is
  // created in the engine's scene.
  engine::GameObject& target = e.scene().CreateObject("Target");

  Bullet& Make(Vec3 at, bool straight, bool zigzag, bool bouncing = false) {
    auto& object = e.scene().CreateObject("Bullet");
    object.transform().SetPosition(at);
    Bullet& bullet = object.AddComponent<Bullet>();
    bullet.bulletNore = straight;
    bullet.bulletZizag = zigzag;
    bullet.bouncing = bouncing;
    return bullet;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) e.Iterate(engine::Engine::kHeadlessFrame);
  }
};

TEST(BulletFlight, EachKindOfFlightAfterHalfASecond) {
  struct Case {
    const char* name;
    bool straight, zigzag;
    BulletDirection direction;
    Vec3 target;
    // Where it is after 30 frames at speed 2; for zigzags the centre line, to which the
    // swing along the x axis (its right-hand side) is added.
    Vec3 expected;
  };
  // Speed 2 for half a second is 1 unit of travel. Towards a player at (3, 4), 5 units away, that
  // gives (0.6, 0.8). A player on the shot's own spot gives no direction, so the shot stays where
  // it is.
  const Case cases[] = {
      {"straight down", true, false, BulletDirection::TopDown, {}, {0, -1, 0}},
      {"straight at the player", true, false, BulletDirection::MoveToPlayer, {3, 4, 0}, {0.6f, 0.8f, 0}},
      {"zigzag down", false, true, BulletDirection::TopDown, {}, {0, -1, 0}},
      {"both flags: the zigzag decides", true, true, BulletDirection::TopDown, {}, {0, -1, 0}},
      {"neither flag stays put", false, false, BulletDirection::TopDown, {}, {0, 0, 0}},
      {"at a player on its own spot stays put", true, false, BulletDirection::MoveToPlayer, {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f;
    f.target.transform().SetPosition(c.target);
    // Some frames pass first, so the zigzag's phase (game time) is not zero.
    f.Step(7);
    Bullet& bullet = f.Make({}, c.straight, c.zigzag);
    bullet.Init(2, f.target.transform(), c.direction, NEW_BULLET_TYPE::None);
    f.Step(30);
    Vec3 expected = c.expected;
    // The swing is read from game time, not from the shot's age, so it is worked out after the
    // last step with the same clock the shot used.
    if (c.zigzag) expected.x += std::sin(engine::Time::time * bullet.Frequency) * bullet.maanitude;
    const Vec3 at = bullet.transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
  }
}

TEST(BulletFlight, ZigzagsSwingInStepWhateverTheirAge) {
  Flight f;
  Bullet& early = f.Make({0, 0, 0}, false, true);
  // Speed 0 holds the centre line still, which leaves only the swing in x. The shots are 15 and 4
  // frames old when compared.
  early.Init(0, f.target.transform(), BulletDirection::TopDown, NEW_BULLET_TYPE::None);
  f.Step(11);
  Bullet& late = f.Make({5, 0, 0}, false, true);
  late.Init(0, f.target.transform(), BulletDirection::TopDown, NEW_BULLET_TYPE::None);
  f.Step(4);
  // Makes sure there is a swing to compare; two shots that never moved would also pass the next
  // check.
  EXPECT_NE(early.transform().position().x, 0.0f);
  EXPECT_NEAR(late.transform().position().x - 5, early.transform().position().x, 1e-5f);
}

TEST(BulletFlight, ABouncingShotTurnsUpOnceAtTheFloorLine) {
  Flight f;
  Bullet& bullet = f.Make({0, -4.5f, 0}, true, false, true);
  // Thirty frames at speed 2 are 1 unit of travel. To be back at -4.5 by then, the shot has to
  // turn about half a unit down, near -5.
  bullet.Init(2, f.target.transform(), BulletDirection::TopDown, NEW_BULLET_TYPE::None);
  float lowest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    f.Step(1);
    lowest = std::min(lowest, bullet.transform().position().y);
  }
  EXPECT_TRUE(bullet.isBounced);
  // One frame covers 2 * kFrame units at this speed, and the turn can only happen on a frame, so
  // the lowest point may miss the line by that much.
  EXPECT_NEAR(lowest, bullet.bouncingY, 2 * kFrame);
  EXPECT_GT(bullet._dir.y, 0.0f);
  EXPECT_NEAR(bullet.transform().position().y, -4.5f, 5 * kFrame);

  // Back under the line, it does not turn again.
  bullet.transform().SetPosition({0, -7, 0});
  f.Step(30);
  EXPECT_GT(bullet._dir.y, 0.0f);
  EXPECT_NEAR(bullet.transform().position().y, -6, 1e-4f);
}

TEST(BulletFlight, AShotRemovesItselfItsLifetimeAfterInit) {
  for (float lifetime : {5.0f, 1.5f}) {
    SCOPED_TRACE(lifetime);
    Flight f;
    Bullet& bullet = f.Make({}, true, false);
    bullet.timeToDestroy = lifetime;
    engine::Ref<engine::GameObject> object = &bullet.gameObject();
    // These frames pass before Init and must not count towards the lifetime. For 1.5 s the shot is
    // still there 87 frames after Init and gone by 93.
    f.Step(20);
    bullet.Init(2, f.target.transform(), BulletDirection::TopDown, NEW_BULLET_TYPE::IceCover);
    f.Step(static_cast<int>(lifetime * 60) - 3);
    EXPECT_TRUE(object);
    f.Step(6);
    EXPECT_FALSE(object);
  }
}

}  // namespace
}  // namespace zindra
