// The health display over a boss: the hits left as a number and a bar, the heart of the
// stage reached, and nothing shown while the boss is beaten.

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "game/art/template_names.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/health.h"
#include "tests/game/bosses/support/boss_scene.h"

namespace zindra {
namespace {

using test::BossScene;

// Pictures are frames of one atlas: the same picture is the same place in it.
bool SamePicture(const engine::Sprite& a, const engine::Sprite& b) { return a.uv.x == b.uv.x && a.uv.y == b.uv.y; }

TEST(HealthDisplay, ShowsTheHitsLeftAndTheStageAndHidesWhileTheBossIsBeaten) {
  BossScene scene;
  BossA1& boss = scene.Make(names::kMushroomBoss, [](BossA1& b) {
    b.health = 4;
    b.worldMovingPoints = {{0, 1.5f, 0}};
    b.AllowShooting = false;
    b.HaveSkin = true;
    b.HealthSkin_2 = 2;
  });
  scene.Step(2);
  Health& display = *boss.gameObject().GetComponentInChildren<Health>();
  EXPECT_EQ(display.HealthValue->text, "4");
  EXPECT_FLOAT_EQ(display.bar->transform().localScale().x, 1);
  EXPECT_FALSE(SamePicture(display.health->sprite, display.healthTwoSkin));
  ASSERT_TRUE(scene.Hit(boss));
  ASSERT_TRUE(scene.Hit(boss));
  scene.Step();
  EXPECT_EQ(display.HealthValue->text, "2");
  EXPECT_FLOAT_EQ(display.bar->transform().localScale().x, 0.5f);
  EXPECT_TRUE(SamePicture(display.health->sprite, display.healthTwoSkin));
  EXPECT_TRUE(display.bar->activeInHierarchy());
  ASSERT_TRUE(scene.Hit(boss));
  ASSERT_TRUE(scene.Hit(boss));
  scene.Step();
  EXPECT_FALSE(display.bar->activeInHierarchy());
  EXPECT_FALSE(display.HealthValue->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace zindra
