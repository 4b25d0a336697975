/*
 * Arms shots and compares the names of the looks switched on in their BulletLook with the one
 * expected for the effect. Shown gathers those names into one string for both tests: the first
 * covers shots made from the boss templates, the second a pooled copy that is armed again with
 * another effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/art/bullet_look.h"
#include "game/art/template_names.h"
#include "game/bosses/bullet_pool.h"
#include "game/bosses/bullets.h"
#include "tests/game/bosses/projectile_scene.h"

// A shot shows what it will do to a ball: one look per effect, from the frame it is armed.

namespace zindra {
namespace {

using test::ProjectileScene;
using E = NEW_BULLET_TYPE;

// The names of the looks shown now.
std::string Shown(const BulletLook& chooser) {
  // Names are joined without a separator, so two looks shown together give a longer string and
  // none gives an empty one. Either way the comparison with a single name fails.
  std::string out;
  for (const auto& look : chooser.looks)
    if (look && look->activeSelf()) out += look->name();
  return out;
}

TEST(BulletLook, EachShotShowsTheLookOfItsEffectOnly) {
  struct Case {
    E effect;
    const char* look;
  };
  const Case cases[] = {{E::None, "None"},
                        {E::ChangeBallColor, "ChangeBallColor"},
                        {E::AutoChangeColor, "AutoChangeColor"},
                        {E::IceCover, "IceCover"}};
  for (const char* name : {names::kBossBullet, names::kBossBulletBounce, names::kBossBulletZigzag})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << name << " " << c.look);
      ProjectileScene scene;
      Bullet& bullet = scene.Shoot(name, {0, 40, 0}, c.effect);
      EXPECT_EQ(Shown(*bullet.GetComponent<BulletLook>()), c.look);
    }
}

TEST(BulletLook, APooledShotChangesItsLookWithItsNextEffect) {
  ProjectileScene scene;
  BulletPool& pool = scene.e.scene().CreateObject("BulletPool").AddComponent<BulletPool>();
  pool.pooledBullet = {names::kPooledBullet};
  scene.Step();
  for (E effect : {E::IceCover, E::ChangeBallColor}) {
    engine::GameObject* shot = pool.GetBullet();
    ASSERT_NE(shot, nullptr);
    shot->GetComponent<Bullets>()->Init(2, effect);
    shot->SetActive(true);
    EXPECT_EQ(Shown(*shot->GetComponent<BulletLook>()), effect == E::IceCover ? "IceCover" : "ChangeBallColor");
    // Switching the shot off makes it free again, so the next GetBullet can hand out the same
    // copy. Its look must then go from IceCover to ChangeBallColor, with nothing left of the
    // first.
    shot->SetActive(false);
  }
}

}  // namespace
}  // namespace zindra
