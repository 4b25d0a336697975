/*
 * Builds the moving bosses and the patrol props as trees of game objects and registers each
 * builder under its template name. A builder puts the behaviour on the root and the pictures on
 * children, then points the boss and its rig at the parts they drive. The two travelling bosses
 * share BuildTraveller, which takes the boss and mover types as template arguments and the
 * differences in looks and timing as a TravellerKind. The glows start dark, and the rigs light
 * them once the object is running.
 */
#include "game/art/moving_boss_templates.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_factory.h"
#include "game/art/ball_pictures.h"
#include "game/art/ball_renderer.h"
#include "game/art/boss_hud_pictures.h"
#include "game/art/boss_paint.h"
#include "game/art/boss_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/flipbook.h"
#include "game/art/game_art.h"
#include "game/art/moving_boss_pictures.h"
#include "game/art/moving_boss_rig.h"
#include "game/art/prop_pictures.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_names.h"
#include "game/art/template_parts.h"
#include "game/art/template_registry.h"
#include "game/bosses/boss1.h"
#include "game/bosses/boss10.h"
#include "game/bosses/boss1plus.h"
#include "game/bosses/boss3.h"
#include "game/bosses/patrol_props.h"

namespace zindra {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using template_parts::Child;
using template_parts::Picture;

const GameArt& Art() { return GameArt::Get(); }

// A glow behind a part that is about to fire, dark until its rig lights it.
engine::SpriteRenderer& ChargeGlowAt(GameObject& parent, Vec3 at, float size, Color colour) {
  // The glow gets its own child because the rig overwrites that object's scale each frame.
  GameObject& glow = Child(parent, "Charge", at + Vec3{0, 0, 0.01f});
  auto& light = Picture(glow, art::kGlowParticle, SortOrder::kBoss - 1, engine::BlendMode::Additive);
  light.sprite = Art().Sprite(art::kGlowParticle, {size, size});
  light.color = colour;
  // This has to follow the colour assignment, which would otherwise bring the colour's own alpha
  // back.
  light.color.a = 0;
  return light;
}

// --- The thrower --------------------------------------------------------------------------

constexpr float kWorldPerUnit = art::kBossWorld / 2;
// The stump stands a little taller than the painted size.
constexpr float kThrowerSize = 1.2f;

void AddThrowStates(engine::Animator& animator) {
  using engine::KeyEase;
  // The state names matter outside this function: ThrowerRig starts its wind-up clock when it
  // hears that "fire" was entered.
  animator.SetRestState("idle");
  engine::AnimatorState idle;
  idle.name = "idle";
  idle.duration = 2.6f;
  idle.loop = true;
  idle.motion.scale.Add(0, 1).Add(1.3f, 1.04f, KeyEase::InOutSine).Add(2.6f, 1, KeyEase::InOutSine);
  idle.motion.rotation.Add(0, 0).Add(1.3f, 2, KeyEase::InOutSine).Add(2.6f, 0, KeyEase::InOutSine);
  animator.AddState(idle);
  // It leans back over the wind-up and flings its arm forward as the ball leaves.
  engine::AnimatorState fire;
  fire.name = "fire";
  const float windUp = Boss1::kWindUp;
  fire.duration = windUp + 0.45f;
  // The turn from 12 to -10 begins exactly at kWindUp, the moment at which ThrowerRig empties the
  // cup and flashes the glow. Moving this key alone would part the fling from the light.
  fire.motion.rotation.Add(0, 0).Add(windUp, 12, KeyEase::OutSine).Add(windUp + 0.1f, -10, KeyEase::OutSine)
      .Add(fire.duration, 0, KeyEase::InOutSine);
  fire.motion.scale.Add(0, 1).Add(windUp, 0.93f, KeyEase::OutSine).Add(windUp + 0.1f, 1.08f)
      .Add(fire.duration, 1, KeyEase::InOutSine);
  fire.motion.offset.Add(0, Vec3{}).Add(windUp, Vec3{-0.06f, -0.04f, 0}, KeyEase::OutSine)
      .Add(windUp + 0.1f, Vec3{0.05f, 0.06f, 0}).Add(fire.duration, Vec3{}, KeyEase::InOutSine);
  animator.AddState(fire);
  // Starting from any state lets a throw begin whatever the body is doing.
  animator.AddTransition(engine::Animator::kAnyState, "fire", "fire");
}

void BuildThrower(GameObject& root) {
  Boss1& boss = root.AddComponent<Boss1>();
  GameObject& body = Child(root, "Body");
  // The scale reaches the children too, so the cup's x of 0.7 painted units ends up at 0.84 of
  // them from the root.
  body.transform().SetLocalScale(kThrowerSize);
  Picture(body, art::kStumpThrowerPicture, SortOrder::kBoss);
  auto& animator = body.AddComponent<engine::Animator>();
  AddThrowStates(animator);
  // The cup at the end of its arm, where the ball it throws waits.
  const Vec3 cup{0.7f * kWorldPerUnit, 0.72f * kWorldPerUnit, -0.01f};
  // The firing point hangs on the body, not the root, so it moves with the arm. It shares its
  // position with the waiting ball and the glow; the 0.72 puts it slightly above the painted cup's
  // centre at 0.66.
  boss.fireTr = &Child(body, "FireTr", cup);
  GameObject& waiting = Child(body, "CupBall", cup + Vec3{0, 0, -0.01f});
  auto& ball = waiting.AddComponent<BallRenderer>();
  // A concealed ball until the rig knows what the level has it throw.
  ball.sprite = Art().Sprite(art::kHiddenPicture);
  // ThrowerRig::Start replaces the sprite and the symbol, while the gloss set here stays for every
  // kind of ball.
  ball.symbol = Art().Sprite(art::kQuestionPicture);
  ball.gloss = Art().Sprite(art::kGlossPicture);
  ball.sortingOrder = SortOrder::kBoss;
  auto& rig = root.AddComponent<ThrowerRig>();
  rig.boss = &boss;
  rig.animator = &animator;
  rig.glow = &ChargeGlowAt(body, cup, 1.9f, Color::Hex(0xc8ff7a));
  rig.cupBall = &ball;
}

// --- The turret ---------------------------------------------------------------------------

void BuildTurret(GameObject& root) {
  Boss3& boss = root.AddComponent<Boss3>();
  // Its fan lies on the ground under the chains, from the muzzle toward its facing.
  const Vec3 muzzle{0, -0.82f * kWorldPerUnit, 0};
  GameObject& fanObject = Child(root, "Fan", muzzle + Vec3{0, 0, 0.05f});
  auto& fan = Picture(fanObject, art::kFireFanPicture, SortOrder::kRail + 1, engine::BlendMode::Additive);
  // The wedge is painted with its apex near the top centre, so this pivot lays the apex on the
  // muzzle and lets the fire spread downward from it.
  fan.sprite.pivot = {0.5f, 1};
  GameObject& body = Child(root, "Body");
  Picture(body, art::BossPicture(art::BossLook::FireTurret), SortOrder::kBoss);
  // The firing and direction points hang on the root, so the kick that TurretRig gives the body
  // does not shift them.
  boss.fireTr = &Child(root, "FireTr", muzzle);
  // Two units straight below the muzzle, the same way the fan opens.
  boss.directionPoint = &Child(root, "DirectionPoint", muzzle + Vec3{0, -2, 0});
  auto& rig = root.AddComponent<TurretRig>();
  rig.boss = &boss;
  rig.glow = &ChargeGlowAt(root, muzzle, 1.4f, Color::Hex(0xff8a2a));
  rig.fan = &fan;
  // The rig sets the body's local position outright, so the body has to rest at the root's origin;
  // an offset given here would be lost.
  rig.body = &body;
}

// --- The travelling bosses ----------------------------------------------------------------

struct TravellerKind {
  std::string picture;
  float bodyRadius;
  Vec3 fire1, fire2;
  Color charge;
  // Stops: the first approach's speed, the rest at each.
  float approachSpeed, minDelay, maxDelay;
};

// The row of heart cells the boss counts its hearts from: one cell per heart, its bar the
// cell's first child. Hidden once counted; the health display shows the hearts.
GameObject& AddHeartCells(GameObject& root, int hearts) {
  GameObject& hud = Child(root, "HUD");
  for (int i = 0; i < hearts; ++i) {
    // The number of cells must match the hearts shown by AddHeartDisplay, which is why
    // BuildTraveller passes kHearts to both.
    GameObject& cell = Child(hud, "Heart" + std::to_string(i));
    engine::Ui::MakeElement(cell.transform(), "Bar", {90, 20});
  }
  return hud;
}

template <class Boss>
void AddHeartDisplay(GameObject& root, int hearts, float above) {
  GameObject& display = Child(root, "Health", {0, above, -0.05f});
  auto& health = display.AddComponent<HealthBoss<Boss>>();
  constexpr float kHeartGap = 0.36f;
  // The row is centred and then moved left by 0.2 to make room for the number. With three hearts
  // the slots lie at -0.56, -0.2 and 0.16, and the number at 0.57.
  const float first = -kHeartGap * static_cast<float>(hearts - 1) / 2 - 0.2f;
  for (int i = 0; i < hearts; ++i) {
    GameObject& slot = Child(display, "Slot" + std::to_string(i), {first + kHeartGap * static_cast<float>(i), 0, 0});
    // The dim heart stays in its slot behind the bright one, so a lost heart leaves its outline
    // when the fill is hidden.
    auto& empty = Picture(slot, art::BossHeartPicture(1), SortOrder::kText - 2);
    empty.sprite = Art().Sprite(art::BossHeartPicture(1), {0.34f, 0.34f});
    empty.color = Color::Hex(0x3a2a3a, 0.55f);
    GameObject& fill = Child(slot, "Fill", {0, 0, -0.01f});
    Picture(fill, art::BossHeartPicture(1), SortOrder::kText - 1).sprite =
        Art().Sprite(art::BossHeartPicture(1), {0.34f, 0.34f});
    // Only the fills go into the list, from left to right.
    health.hearts.push_back(&fill);
  }
  auto& value = Child(display, "HealthValue", {first + kHeartGap * static_cast<float>(hearts) + 0.05f, 0, -0.01f})
                    .AddComponent<engine::TextRenderer>();
  value.font = engine::Fonts::Bold();
  value.fontSize = 0.28f;
  value.color = Color::Hex(0xfff6e8);
  value.sortingOrder = SortOrder::kText;
  health.HealthValue = &value;
}

// The protective ring picture, shown when the level protects the boss.
GameObject& AddRing(GameObject& root) {
  GameObject& ring = Child(root, "VongBaove", {0, 0, -0.02f});
  // One segment picture, turned by 0, 90, 180 and 270 degrees, closes the ring.
  for (int k = 0; k < 4; ++k) {
    GameObject& segment = Child(ring, "Segment" + std::to_string(k));
    segment.transform().SetLocalRotation(k * 90.0f);
    Picture(segment, art::kRingSegmentPicture, SortOrder::kBoss + 1);
  }
  return ring;
}

template <class Boss, class Mover>
void BuildTraveller(GameObject& root, const TravellerKind& kind) {
  constexpr int kHearts = 3;
  Boss& boss = root.AddComponent<Boss>();
  Mover& mover = root.AddComponent<Mover>();
  mover.speed = kind.approachSpeed;
  mover.minDelay = kind.minDelay;
  mover.maxDelay = kind.maxDelay;
  // The collider sits on the root while the clips play on the body, so breathing and recoil do not
  // change the area that can be hit.
  root.AddComponent<engine::CircleCollider>(kind.bodyRadius);
  GameObject& aura = Child(root, "Aura", {0, 0, 0.02f});
  auto& glow = Picture(aura, art::kGlowParticle, SortOrder::kBoss - 1, engine::BlendMode::Additive);
  glow.sprite = Art().Sprite(art::kGlowParticle, {2.4f, 2.4f});
  glow.color = kind.charge;
  glow.color.a = 0;
  GameObject& body = Child(root, "Body");
  auto& picture = Picture(body, kind.picture, SortOrder::kBoss);
  auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
  // The clips must be registered by the time TravellerRig::Start asks for "idle".
  AddTravellerClips(skeleton);
  // Both points belong to the root, so shots leave from steady places while the body leans. The
  // hand glows below use the same two positions.
  boss.fireTr1 = &Child(root, "FireTr1", kind.fire1);
  boss.fireTr2 = &Child(root, "FireTr2", kind.fire2);
  auto& rig = root.AddComponent<TravellerRig>();
  for (const Vec3& hand : {kind.fire1, kind.fire2}) rig.hands.push_back(&ChargeGlowAt(root, hand, 0.7f, kind.charge));
  boss.HUD = &AddHeartCells(root, kHearts);
  boss.VongBaove = &AddRing(root);
  // The hearts float 0.35 above the top of the collider: at 1.1 for a radius of 0.75.
  AddHeartDisplay<Boss>(root, kHearts, kind.bodyRadius + 0.35f);
  rig.mover = &mover;
  rig.skeleton = &skeleton;
  rig.body = &picture;
  rig.glow = &glow;
}

// --- The patrol props ---------------------------------------------------------------------

void BuildSnail(GameObject& root) {
  auto& snail = root.AddComponent<MovingEme>();
  snail.speed = 0.6f;
  // The picture and its clip live on a child, which leaves the root's transform to the movement.
  GameObject& body = Child(root, "Body");
  Picture(body, art::kSnailPicture, SortOrder::kProp);
  auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
  // It creeps: its body stretches and gathers as it goes.
  engine::SkeletonClip crawl{"crawl", 1.1f, {}, {}};
  crawl.motion.scale.Add(0, 1).Add(0.55f, 1.05f, engine::KeyEase::InOutSine).Add(1.1f, 1, engine::KeyEase::InOutSine);
  crawl.motion.offset.Add(0, Vec3{}).Add(0.55f, Vec3{0, 0.03f, 0}, engine::KeyEase::InOutSine)
      .Add(1.1f, Vec3{}, engine::KeyEase::InOutSine);
  skeleton.RegisterAnimation(crawl);
  // The snail has no rig to start its clip, so the loop begins here, after the clip has been
  // registered.
  skeleton.SetAnimation(0, "crawl", true);
  snail.skeletonAnimation = &skeleton;
}

void BuildLilyPlatform(GameObject& root) {
  auto& platform = root.AddComponent<MovingPlatform>();
  platform.speed = 0.5f;
  GameObject& pad = Child(root, "Pad");
  // One step above the turret's fan, which is drawn at kRail + 1.
  Picture(pad, art::kLilyPlatformPicture, SortOrder::kRail + 2);
  auto& bob = pad.AddComponent<Flipbook>();
  bob.pulseAmount = 0.03f;
  bob.pulseRate = 0.5f;
}

}  // namespace

// Plain builders are registered as they are; the travelling bosses go through a lambda, because
// BuildTraveller also needs its TravellerKind.
void RegisterMovingBossTemplates() {
  RegisterGameTemplate(names::kBoss1, BuildThrower);
  RegisterGameTemplate(names::kBoss3, BuildTurret);
  // The tiki throws from its right hand, then its left; its heart gem is its weak spot.
  RegisterGameTemplate(names::kBossPlus, [](GameObject& root) {
    const TravellerKind tiki{art::kTikiSpiritPicture,  0.75f, {0.65f, -0.2f, 0}, {-0.65f, -0.2f, 0},
                             Color::Hex(0xff8a3a), 2.0f, 2.0f, 3.5f};
    BuildTraveller<Boss1plus, MovingBossTiki>(root, tiki);
    // The weak spot is a child with a collider of its own, so it can be told apart from the body.
    // It reaches down to -0.8, just past the body's circle of 0.75, so a ball from straight below
    // meets the gem first.
    GameObject& zone = Child(root, "Boss1Plus_hit", {0, -0.5f, -0.03f});
    zone.AddComponent<Boss1Plus_hit>();
    zone.AddComponent<engine::CircleCollider>(0.3f);
    Picture(zone, art::kTikiHeartPicture, SortOrder::kBoss + 1);
    auto& beat = zone.AddComponent<Flipbook>();
    beat.pulseAmount = 0.14f;
    beat.pulseRate = 1.4f;
  });
  RegisterGameTemplate(names::kBoss10, [](GameObject& root) {
    // The owl gets no separate weak spot: its body circle is the only collider added here. It
    // approaches faster than the tiki, at 2.5 against 2, and its rests are shorter, 1.5 to 3
    // against 2 to 3.5.
    const TravellerKind owl{art::BossPicture(art::BossLook::ClockworkOwl), 0.72f, {0.5f, -0.2f, 0},
                            {-0.5f, -0.2f, 0}, Color::Hex(0x6af0e0), 2.5f, 1.5f, 3.0f};
    BuildTraveller<Boss10, MovingBoss10>(root, owl);
  });
  RegisterGameTemplate(names::kMovingEme, BuildSnail);
  RegisterGameTemplate(names::kMovingPlatform, BuildLilyPlatform);
}

}  // namespace zindra
