// The ring around the configurable boss: its segments, how it follows the boss, and the
// level asking for it.

#include <gtest/gtest.h>

#include <array>

#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/protect_boss_ring.h"
#include "game/level/main_controller.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::ChainFixture;
using test::OnePathLevel;

// A level whose chain stays far from the hole for a while.
std::string Quiet(std::string_view extra = "") { return OnePathLevel(R"([{"listBalls": "2 2 2 2 2 2"}])", extra); }

// The scene owns the ring. The returned reference is good only until the ring's object is
// destroyed, so a test that outlives the ring needs a Ref as well.
ProtectBossRing& MakeRing(Vec3 at = {}) {
  return *engine::Instantiate(names::kProtectRing, at)->GetComponent<ProtectBossRing>();
}

// Three subtractions each hide one segment, from index 3 down to index 1. The fourth does not
// leave an empty ring: it removes the whole object and clears the level's pointer to it.
TEST(ProtectRing, EachSubtractionHidesTheLastSegmentShownAndTheFourthTakesTheRing) {
  ChainFixture level(Quiet());
  ProtectBossRing& ring = MakeRing();
  // Taken while the ring still exists, because this Ref turns false once the object is destroyed
  // and can be tested then, when `ring` itself may no longer be used.
  engine::Ref<engine::GameObject> object = &ring.gameObject();
  level.Step();
  struct Step {
    std::array<bool, 4> shown;
  } steps[] = {{{true, true, true, false}}, {{true, true, false, false}}, {{true, false, false, false}}};
  for (const Step& s : steps) {
    ring.SubtractRing();
    level.Step();
    ASSERT_TRUE(object);
    for (size_t i = 0; i < s.shown.size(); ++i) EXPECT_EQ(ring.rings[i]->activeSelf(), s.shown[i]) << "segment " << i;
  }
  // Only segment 0 is still shown here, so this call ends the ring. Nothing after it reads `ring`.
  ring.SubtractRing();
  level.Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(level.main().protectRingAvailable);
}

TEST(ProtectRing, FollowsItsBossAtItsOffsetAndStaysWhereItWasOnceTheBossIsGone) {
  ChainFixture level(Quiet());
  engine::GameObject& boss = level.engine().scene().CreateObject("Boss");
  boss.transform().SetPosition({1, 2, 0});
  ProtectBossRing& ring = MakeRing();
  ring.Init(boss, {0, 0.5f, 0});
  level.Step();
  EXPECT_EQ(level.main().protectRingAvailable, &ring);

  boss.transform().SetPosition({-2, 1, 0});
  level.Step();
  // The offset is added to the boss's new place: (-2, 1) plus (0, 0.5) gives (-2, 1.5).
  EXPECT_EQ(ring.transform().position(), (Vec3{-2, 1.5f, 0}));

  engine::Destroy(boss);
  // Several frames without a target: the ring must neither move nor fall back to the bare offset.
  level.Step(3);
  EXPECT_EQ(ring.transform().position(), (Vec3{-2, 1.5f, 0}));

  // Switched off it is no longer the level's ring.
  ring.SetEnabled(false);
  // No frame is stepped between the switch and the check, so the level's pointer has to change
  // within SetEnabled itself, both off and on.
  EXPECT_FALSE(level.main().protectRingAvailable);
  ring.SetEnabled(true);
  EXPECT_EQ(level.main().protectRingAvailable, &ring);
}

TEST(ProtectRing, ALevelWithTheRingBringsItsBossInsideIt) {
  ChainFixture level(Quiet(R"("newBoss": "LanternBoss", "ringProtection": true, "ringProtectorOffset": [0, 0.3], )"
                           R"("worldMovingPoints": [[0, 1], [2, 1]], )"));
  // The boss comes only after kBossDelay; the extra second leaves time for it and its ring to be
  // set up.
  level.StepSeconds(MainController::kBossDelay + 1);
  ASSERT_NE(BossA1::instance, nullptr);
  ProtectBossRing* ring = level.main().protectRingAvailable.get();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->target.get(), &BossA1::instance->gameObject());
  // The level gives the offset as two numbers, [0, 0.3], which become (0, 0.3, 0) from the boss's
  // position.
  EXPECT_EQ(ring->transform().position(), BossA1::instance->transform().position() + Vec3(0, 0.3f, 0));
  EXPECT_EQ(ring->live, ProtectBossRing::kSegments);
}

}  // namespace
}  // namespace zindra
