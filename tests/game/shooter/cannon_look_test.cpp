/*
 * Checks the cannon's look from two sides: the pixels of the painted turret picture, and the
 * cannon built from its template in a live scene. The second test goes on to run frames and press
 * on the cannon, to show that the dressed object also works as a shooter.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "game/art/cannon_pictures.h"
#include "game/art/cannon_templates.h"
#include "game/art/game_templates.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {
namespace {

float Alpha(const engine::Image& image, int x, int y) { return image.GetPixel(x, y).a; }

// Image rows run downward: the barrel must reach the top of the turret picture along its
// middle while the rest of the top stays clear, and more of the picture lies above the
// middle than below it.
TEST(CannonLook, TurretPointsAlongItsUp) {
  const engine::Image turret = art::PaintCannonPicture(art::kCannonTurretPicture);
  ASSERT_GT(turret.width(), 0);
  const int w = turret.width(), h = turret.height();
  // For a picture 100 rows high the probes sit on row 10 near the top and row 90 near the bottom.
  const int nearTop = h / 10;
  EXPECT_GT(Alpha(turret, w / 2, nearTop), 0.9f);
  EXPECT_LT(Alpha(turret, w / 5, nearTop), 0.05f);
  EXPECT_LT(Alpha(turret, 4 * w / 5, nearTop), 0.05f);
  EXPECT_LT(Alpha(turret, w / 2, h - nearTop), 0.5f);
  // Summing alpha measures covered area, with half-clear edge pixels counting in part. The upper
  // half must hold over a fifth more than the lower.
  double above = 0, below = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) (y < h / 2 ? above : below) += Alpha(turret, x, y);
  EXPECT_GT(above, below * 1.2);
}

TEST(CannonLook, TemplateIsAWorkingCannonWithEveryPartDressed) {
  engine::Engine e;
  CreateMonoUtils(e.scene());
  // Instantiate looks the cannon up by name, so the templates have to be registered first.
  RegisterCannonTemplates();
  engine::GameObject* cannon = engine::Instantiate(names::kCannon, {1, -4, 0});
  ASSERT_NE(cannon, nullptr);
  EXPECT_TRUE(cannon->CompareTag("Cannon"));
  ASSERT_NE(BallShooter::instance, nullptr);
  for (const char* part : {"CannonShadow", "CannonBG", "Body", "NextCup"}) {
    engine::Transform* t = cannon->transform().Find(part);
    ASSERT_NE(t, nullptr) << part;
    auto* look = t->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr) << part;
    EXPECT_TRUE(look->sprite) << part;
  }
  e.Iterate(engine::Engine::kHeadlessFrame);
  BallShooter& shooter = *BallShooter::instance;
  ASSERT_TRUE(shooter.LoadedBall() && shooter.NextBall());
  // The ball is remembered by address, so the swap shows even if both balls have the same colour.
  Sphere* loaded = shooter.LoadedBall();
  e.input().PushPointerDown({1, -4});
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(shooter.NextBall(), loaded) << "a press on the cannon swaps";
}

}  // namespace
}  // namespace zindra
