/*
 * Hands the template registry a builder for each boss shot, the pooled shot, the ice tower and its
 * shot, and the rocket with its cage. A builder receives a root object and adds the tag, collider,
 * behaviour and pictures that the template needs. Boss and pooled shots carry one child look per
 * effect and leave the choice to BulletLook, while the ice shot wears its single look on the root
 * itself.
 */
#include "game/art/projectile_templates.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/art/boss_pictures.h"
#include "game/art/bullet_look.h"
#include "game/art/effect_templates.h"
#include "game/art/game_art.h"
#include "game/art/projectile_pictures.h"
#include "game/art/prop_pictures.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_names.h"
#include "game/art/template_parts.h"
#include "game/art/template_registry.h"
#include "game/bosses/bullet.h"
#include "game/bosses/bullets.h"
#include "game/bosses/fire_tower.h"
#include "game/bosses/follow_boss.h"
#include "game/bosses/rocket.h"

namespace zindra {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using template_parts::Child;
using template_parts::Picture;

// Shots are small, but a little larger than their picture's core so a near miss by a
// hair still counts.
constexpr float kShotRadius = 0.2f;

// A shot's picture with its trail behind it.
void ShotLook(GameObject& look, const char* picture, Color trail) {
  Picture(look, picture, SortOrder::kProjectile);
  AddShotTrail(Child(look, "Trail"), trail);
}

// One look per effect, by effect value, all hidden until the shot knows its effect.
void EffectLooks(GameObject& root) {
  struct Look {
    const char* name;
    const char* picture;
    Color trail;
  };
  const Look looks[] = {
      {"None", art::kThornSeedPicture, Color::Hex(0xb6e06a)},
      {"ChangeBallColor", art::kPaintDropPicture, Color::Hex(0xffd0ec)},
      {"AutoChangeColor", art::kSwirlSporePicture, Color::Hex(0xd58aff)},
      {"IceCover", art::kFrostOrbPicture, Color::Hex(0xbfefff)},
  };
  // The row number becomes the index into looks, so the rows must keep the order of the effect
  // values, and the table needs at least as many rows as the chooser has slots.
  auto& chooser = root.AddComponent<BulletLook>();
  for (size_t i = 0; i < chooser.looks.size(); ++i) {
    GameObject& look = Child(root, looks[i].name);
    ShotLook(look, looks[i].picture, looks[i].trail);
    look.SetActive(false);
    chooser.looks[i] = &look;
  }
}

void RegisterBossShots() {
  struct Shot {
    const char* name;
    bool straight, bouncing, zigzag;
  };
  const Shot shots[] = {
      {names::kBossBullet, true, false, false},
      {names::kBossBulletBounce, true, true, false},
      {names::kBossBulletZigzag, false, false, true},
  };
  // Each builder captures its row by value, because it may run after this function has returned
  // and the local table is gone.
  for (const Shot& shot : shots)
    RegisterGameTemplate(shot.name, [shot](GameObject& root) {
      // Aimed at the cannon too: one that reaches it stuns it and flies on.
      root.SetTag("Boss2Fire");
      root.AddComponent<engine::CircleCollider>(kShotRadius);
      auto& bullet = root.AddComponent<Bullet>();
      // The flags are not exclusive: the bouncing shot is also a straight one, and only the zigzag
      // shot leaves bulletNore false.
      bullet.bulletNore = shot.straight;
      bullet.bouncing = shot.bouncing;
      bullet.bulletZizag = shot.zigzag;
      EffectLooks(root);
    });
  // Same size and looks as the boss shots, but driven by Bullets instead of Bullet, and given no
  // tag here.
  RegisterGameTemplate(names::kPooledBullet, [](GameObject& root) {
    root.AddComponent<engine::CircleCollider>(kShotRadius);
    root.AddComponent<Bullets>();
    EffectLooks(root);
  });
}

void RegisterIceTower() {
  RegisterGameTemplate(names::kIceCoverFire, [](GameObject& root) {
    root.SetTag("IceFire");
    root.AddComponent<engine::CircleCollider>(kShotRadius);
    ShotLook(root, art::kFrostOrbPicture, Color::Hex(0xbfefff));
  });
  RegisterGameTemplate(names::kFireTower, [](GameObject& root) {
    Picture(root, art::BossPicture(art::BossLook::IceTower), SortOrder::kProp);
    auto& tower = root.AddComponent<FireTower>();
    // The muzzle is the tower's glowing heart; it faces down the board, toward the chains.
    tower.fireTr = &Child(root, "Muzzle", {0, 0.05f, -0.1f});
    tower.directionPoint = &Child(root, "DirectionPoint", {0, -1, 0});
  });
}

void RegisterRocket() {
  RegisterGameTemplate(names::kRocket, [](GameObject& root) {
    Picture(root, art::kRocketPicture, SortOrder::kProjectile);
    // Lower z is nearer the viewer, so the small positive z puts the flame just behind the
    // rocket's body.
    AddFallingTrail(Child(root, "Flame", {0, -0.17f, 0.01f}));
    root.AddComponent<Rocket>().cageFX = {names::kRocketCage};
  });
  RegisterGameTemplate(names::kRocketCage, [](GameObject& root) {
    // This makes 17: over the boss at 15, still under projectiles at 20.
    Picture(root, art::kVineCagePicture, SortOrder::kBoss + 2);
    root.AddComponent<FollowBoss>();
  });
}

}  // namespace

void RegisterProjectileTemplates() {
  RegisterBossShots();
  RegisterIceTower();
  RegisterRocket();
}

}  // namespace zindra
