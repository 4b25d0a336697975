// A level that names a successor: the beaten boss turns into it once, in its place, and
// only the successor's defeat wins.

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/camera_shake.h"
#include "game/level/main_controller.h"
#include "game/progress/currency_controller.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BossScene;

Attacks WithSuccessor() {
  Attacks level;
  level.SpawnOtherBoss = {names::kFrogBoss};
  return level;
}

BossA1* SuccessorOf(BossScene& scene, const BossA1& first) {
  for (BossA1* boss : scene.engine().scene().FindObjectsOfType<BossA1>())
    if (boss != &first) return boss;
  return nullptr;
}

TEST(BossTransformation, TheBeatenBossTurnsIntoItsSuccessorInItsPlaceAndOnlyThatOneWins) {
  BossScene scene(WithSuccessor());
  BossA1& first = scene.Make(names::kMushroomBoss, [](BossA1& b) {
    b.health = 2;
    b.worldMovingPoints = {{-1, 2, 0}, {2, 2, 0}};
    b.movingSpeed = 0.5f;
    b.AllowShooting = false;
  });
  scene.main().bossTarget = &first.gameObject();
  scene.StepSeconds(1.5f);
  const int balance = CurrencyController::GetBalance();
  ASSERT_TRUE(scene.Hit(first));
  ASSERT_TRUE(scene.Hit(first));
  ASSERT_TRUE(first.isDead);
  const Vec3 spot = first.transform().position();
  engine::Ref<BossA1> old = &first;

  scene.StepSeconds(1.6f);
  EXPECT_EQ(SuccessorOf(scene, first), nullptr) << "too early";
  ASSERT_TRUE(scene.StepUntil([&] { return !old; }, 12));
  BossA1* next = SuccessorOf(scene, first);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject().name(), names::kFrogBoss);
  EXPECT_NEAR(next->transform().position().x, spot.x, 1e-3f);
  EXPECT_NEAR(next->transform().position().y, spot.y, 1e-3f);
  EXPECT_EQ(next->GetHealth(), 2);
  EXPECT_TRUE(scene.main().isSpawnedBossBienHinh);
  EXPECT_EQ(BossA1::instance, next);
  EXPECT_EQ(scene.main().bossTarget.get(), &next->gameObject());
  EXPECT_FALSE(scene.main().isWin);
  EXPECT_FALSE(scene.main().bossBeaten);
  EXPECT_EQ(CurrencyController::GetBalance(), balance);

  // Its death no longer transforms: it wins.
  next->AllowShooting = false;
  ASSERT_TRUE(scene.Hit(*next));
  ASSERT_TRUE(scene.Hit(*next));
  scene.StepSeconds(2.1f);
  EXPECT_EQ(SuccessorOf(scene, first), nullptr);
  EXPECT_TRUE(scene.main().isWin);
  EXPECT_EQ(CurrencyController::GetBalance(), balance + BossA1::kVictoryCredit);
  EXPECT_EQ(scene.main().numBossHits, 4);
}

// The transformation stops every routine of the beaten boss, a jolt of the camera from
// the hit before included; the camera must not stay where that jolt left it.
TEST(BossTransformation, TheCameraIsBackAtRestThoughTheJoltWasCutShort) {
  BossScene scene(WithSuccessor());
  BossA1& boss = scene.Make(names::kMushroomBoss, [](BossA1& b) {
    b.health = 2;
    b.worldMovingPoints = {{0, 1.5f, 0}};
    b.AllowShooting = false;
  });
  scene.Step();
  // The second ball lands three frames after the first, well inside the first jolt.
  scene.Throw(boss);
  scene.Step(3);
  scene.Throw(boss);
  ASSERT_TRUE(scene.StepUntil([&] { return boss.isDead; }, 60));
  scene.StepSeconds(0.5f);
  const Vec3 at = scene.camera().transform().position();
  EXPECT_FLOAT_EQ(at.x, BossScene::kCameraAt.x);
  EXPECT_FLOAT_EQ(at.y, BossScene::kCameraAt.y);
  EXPECT_FLOAT_EQ(at.z, BossScene::kCameraAt.z);
}

}  // namespace
}  // namespace zindra
