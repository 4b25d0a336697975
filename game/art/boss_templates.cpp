/*
 * Builds the boss objects that the game makes from templates. RegisterBossTemplates holds a table
 * of kinds and registers a builder for each; BuildBoss then puts together behaviour, collider,
 * animator, pictures and rig from one row. The boss component comes first because its syncDelay
 * times both the animator's states and the body's clips. Real bosses get a health display, the
 * others a halo, and the boss component is handed pointers to the child objects it works with.
 */
#include "game/art/boss_templates.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/art/boss_hud_pictures.h"
#include "game/art/boss_pictures.h"
#include "game/art/boss_rig.h"
#include "game/art/effect_pictures.h"
#include "game/art/flipbook.h"
#include "game/art/game_art.h"
#include "game/art/prop_pictures.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_names.h"
#include "game/art/template_parts.h"
#include "game/art/template_registry.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/health.h"

namespace zindra {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using template_parts::Child;
using template_parts::Picture;

const GameArt& Art() { return GameArt::Get(); }

// One row of the table below. The size reaches every part: collider, fire points, glow, ring and
// health display are each scaled by it, as the root itself keeps its own scale.
struct BossKind {
  const char* name;
  art::BossLook look;
  float size;  // 1 is the painted size, about 1.8 units across
  bool isBoss;
  AttackType attack;
  const char* shot;
  BulletDirection aim;
  NEW_BULLET_TYPE effect;
  bool doubleShot;
};

void AddHealthDisplay(GameObject& root, float size) {
  // Just above the boss: at size 1 the display sits 1.1 units over its centre.
  GameObject& display = Child(root, "Health", {0, 0.98f * size + 0.12f, -0.05f});
  Health& health = display.AddComponent<Health>();
  constexpr float kBarX = 0.15f;
  Picture(Child(display, "Frame", {kBarX, 0, 0}), art::kBossBarFramePicture, SortOrder::kText - 3);
  // The fill's left end is at 0.15 - 0.7 = -0.55 and its right end at 0.85, inside a frame from
  // -0.6 to 0.9, which leaves 0.05 free at both ends.
  GameObject& fill = Child(display, "Fill", {kBarX - art::kBossBarFillWidth / 2, 0, -0.01f});
  auto& fillPicture = Picture(fill, art::kBossBarFillPicture, SortOrder::kText - 2);
  // With the pivot on the left edge, a change of the fill's x scale moves only its right end. The
  // position above counts on this pivot.
  fillPicture.sprite.pivot = {0, 0.5f};
  health.bar = &fill;
  // Left of the frame, at x = -0.74. The sorting orders rise from frame to fill to heart to
  // number, so the number stays readable on top.
  GameObject& heart = Child(display, "Heart", {kBarX - art::kBossBarWidth / 2 - 0.14f, 0, -0.02f});
  health.health = &Picture(heart, art::BossHeartPicture(1), SortOrder::kText - 1);
  health.healthTwoSkin = Art().Sprite(art::BossHeartPicture(2));
  health.healthThreeSkin = Art().Sprite(art::BossHeartPicture(3));
  health.healthFourSkin = Art().Sprite(art::BossHeartPicture(4));
  // A child of the heart, so the number goes wherever the heart goes.
  auto& value = Child(heart, "HealthValue", {0, 0.01f, -0.01f}).AddComponent<engine::TextRenderer>();
  value.font = engine::Fonts::Bold();
  value.fontSize = 0.22f;
  value.color = Color::Hex(0xfff6e8);
  value.sortingOrder = SortOrder::kText;
  health.HealthValue = &value;
}

// The protective ring, shown when the level covers the boss.
GameObject& AddRingPicture(GameObject& root, float size) {
  GameObject& ring = Child(root, "VongBaove", {0, 0, -0.02f});
  ring.transform().SetLocalScale(size);
  for (int k = 0; k < 4; ++k) {
    GameObject& segment = Child(ring, "Segment" + std::to_string(k));
    // One segment picture turned by 0, 90, 180 and 270 degrees closes the circle.
    segment.transform().SetLocalRotation(k * 90.0f);
    Picture(segment, art::kRingSegmentPicture, SortOrder::kBoss + 1);
  }
  return ring;
}

void BuildBoss(GameObject& root, const BossKind& kind) {
  BossA1& boss = root.AddComponent<BossA1>();
  boss.isBoss = kind.isBoss;
  boss.attackType = kind.attack;
  boss.bullet = {kind.shot};
  boss.bulletDirection = kind.aim;
  boss.nEW_BULLET_TYPE = kind.effect;
  boss.doubleBullet = kind.doubleShot;
  // At size 1 the radius is 0.72 against a picture half-width of 0.9, so the outer edge of the
  // picture doesn't collide. The moss block at 0.62 gets about 0.45.
  root.AddComponent<engine::CircleCollider>(0.72f * kind.size);
  auto& animator = root.AddComponent<engine::Animator>();
  // Reads syncDelay now, as AddBossClips does below; changing it on the boss afterwards would not
  // retime the states or the clips.
  AddBossStates(animator, boss.syncDelay);

  GameObject& aura = Child(root, "Aura", {0, 0, 0.02f});
  auto& glow = Picture(aura, art::kGlowParticle, SortOrder::kBoss - 1, engine::BlendMode::Additive);
  // Picture has set the order and blending; this puts in the same sprite at a size of its own, 2.6
  // units for a boss of size 1.
  glow.sprite = Art().Sprite(art::kGlowParticle, {2.6f * kind.size, 2.6f * kind.size});
  // Unlit until BossRig gives it the colour of the current skin.
  glow.color = Color::Clear();
  GameObject& body = Child(root, "Body");
  // The scale is on the body child alone, so it doesn't multiply the sizes already worked out for
  // the root's other children.
  body.transform().SetLocalScale(kind.size);
  auto& picture = Picture(body, art::BossPicture(kind.look), SortOrder::kBoss);
  auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
  AddBossClips(skeleton, boss.syncDelay);
  auto& rig = body.AddComponent<BossRig>();
  rig.animator = &animator;
  rig.skeleton = &skeleton;
  rig.body = &picture;
  rig.aura = &glow;

  // A single shot leaves from the middle; a double one from 0.45 to either side at size 1. The
  // second point is made in both cases, so the boss's pointer is set either way.
  boss.firePoint1 = &Child(root, "FirePoint1", {kind.doubleShot ? -0.45f * kind.size : 0, -0.6f * kind.size, 0});
  boss.firePoint2 = &Child(root, "FirePoint2", {0.45f * kind.size, -0.6f * kind.size, 0});
  boss.VongBaove = &AddRingPicture(root, kind.size);
  if (kind.isBoss) {
    AddHealthDisplay(root, kind.size);
  } else {
    // The block character's halo says it swallows what is thrown at it.
    GameObject& halo = Child(root, "HaoQuang", {0, 0, 0.03f});
    auto& light = Picture(halo, art::kRingParticle, SortOrder::kBoss - 1, engine::BlendMode::Additive);
    light.sprite = Art().Sprite(art::kRingParticle, {2.0f * kind.size, 2.0f * kind.size});
    light.color = Color::Hex(0xb6ff8a, 0.8f);
    // Makes the halo swell and shrink gently.
    auto& pulse = halo.AddComponent<Flipbook>();
    pulse.pulseAmount = 0.12f;
    pulse.pulseRate = 0.8f;
    boss.haoQuang = &halo;
  }
}

}  // namespace

void RegisterBossTemplates() {
  const BossKind bosses[] = {
      // A drifting lantern that throws paint at the shooter; a drop recolours a ball on its
      // way.
      {names::kLanternBoss, art::BossLook::LanternSpirit, 1, true, AttackType::AutoMove, names::kBossBullet,
       BulletDirection::MoveToPlayer, NEW_BULLET_TYPE::ChangeBallColor, false},
      // A mushroom that hops along, dropping two spores that set balls changing colour; they
      // bounce back up off the floor line.
      {names::kMushroomBoss, art::BossLook::MushroomSpirit, 1, true, AttackType::HitAndRun, names::kBossBulletBounce,
       BulletDirection::TopDown, NEW_BULLET_TYPE::AutoChangeColor, true},
      // What the mushroom turns into: a pond frog spitting frost at the shooter.
      {names::kFrogBoss, art::BossLook::FrogSpirit, 1, true, AttackType::HitAndRun, names::kBossBullet,
       BulletDirection::MoveToPlayer, NEW_BULLET_TYPE::IceCover, true},
      // A small moss spirit in the way of the shots; it drops shots when the level lets it.
      {names::kMossBlock, art::BossLook::MossSpirit, 0.62f, false, AttackType::AutoMove, names::kBossBullet,
       BulletDirection::TopDown, NEW_BULLET_TYPE::None, false},
  };
  // Each builder keeps its own copy of the row, because the table is local and ends with this
  // function.
  for (const BossKind& kind : bosses)
    RegisterGameTemplate(kind.name, [kind](GameObject& root) { BuildBoss(root, kind); });
}

}  // namespace zindra
