// A shield lies along its path, facing the next waypoint, and the last waypoint has none.

#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/khien_ball.h"
#include "tests/game/bosses/projectile_scene.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using test::ProjectileScene;

// Each case sets the shield's index and controller by hand, then checks the angle it has after two
// frames. Only the first case has both a chain and a following waypoint, so only it turns.
TEST(PathShield, FacesTheNextWaypointOfItsPathAndKeepsItsWayWhereThereIsNone) {
  ProjectileScene scene;
  const int last = scene.path().Count() - 1;
  struct Case {
    const char* what;
    int index;
    bool onChain;
    float rotation;
  } cases[] = {
      // The test path runs along +x: facing the next point turns the shield's up to +x.
      {"first waypoint", 0, true, -90},
      {"last waypoint: no next point", last, true, 15},
      {"before the path", -1, true, 15},
      {"no chain, no path", 3, false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Index -1 has no waypoint to stand on, so that shield is made at waypoint 0 and only its
    // index field puts it before the path.
    engine::GameObject* made = engine::Instantiate(names::Shield(1), scene.path()[std::max(c.index, 0)]);
    KhienBall& shield = *made->GetComponent<KhienBall>();
    shield.index = c.index;
    if (c.onChain) shield.controller = scene.chain;
    // A starting angle that facing along this path would not give. Reading 15 back means the
    // shield was left alone, while the first case has to replace it with -90.
    shield.transform().SetRotation(15);
    scene.Step(2);
    EXPECT_NEAR(shield.transform().rotation(), c.rotation, 1e-3f);
    engine::Destroy(*made);
  }
}

TEST(PathShield, TheChainLaysEachShieldOnAWaypointOfItsOwnPath) {
  test::ChainFixture level(test::OnePathLevel(R"([{"listBalls": "2 2 2 2"}])",
                                              R"("IsKhien": true, "SoLuongKhien": 3, "time_min": 0.1, "time_max": 0.2, )"));
  level.StepSeconds(1.5f);
  const auto shields = level.engine().scene().FindObjectsOfType<KhienBall>();
  ASSERT_EQ(shields.size(), 3u);
  const WaypointPath& path = level.chain().Waypoints();
  for (const KhienBall* shield : shields) {
    EXPECT_EQ(shield->controller.get(), &level.chain());
    ASSERT_GE(shield->index, 0);
    ASSERT_LT(shield->index, path.Count());
    // A shield sits exactly on its waypoint, moved by -0.3 in z. The two ASSERTs above keep the
    // index in range before it is used on the path here.
    EXPECT_EQ(shield->transform().position(), path[shield->index] + engine::Vec3(0, 0, -0.3f));
  }
}

}  // namespace
}  // namespace zindra
