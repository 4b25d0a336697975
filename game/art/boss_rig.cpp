/*
 * Gives a boss its motion and its colours. AddBossStates and AddBossClips set up matching states
 * and clips under the same names, and both must get the same syncDelay or the animator and the
 * body drift apart. At run time BossRig listens for the states the animator enters and plays the
 * clip of that name. Every LateUpdate it copies the skeleton's tint to the body and derives the
 * glow from the skin and the clip's alpha.
 */
#include "game/art/boss_rig.h"

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/boss_a1.h"

namespace zindra {

namespace {

constexpr float kIdleSeconds = 2.2f;
constexpr float kHurtSeconds = 0.4f;
constexpr float kDieSeconds = 1.4f;
constexpr float kResetSeconds = 0.45f;
// After the spring of the wind-up, back at rest.
constexpr float kRecoverSeconds = 0.3f;

// One weakening look. The tint is handed to the skeleton with the name; the aura stays in this
// table and is found again by that name.
struct Skin {
  const char* name;
  engine::Color tint;
  engine::Color aura;
};

// Warmer and redder as the boss weakens; the glow goes from ember through flame to violet.
const Skin kSkins[] = {
    {BossA1::kSkinStart, engine::Color::White(), engine::Color::Clear()},
    {BossA1::kSkin2, engine::Color::Hex(0xffe0c4), engine::Color::Hex(0xffa23a, 0.55f)},
    {BossA1::kSkin3, engine::Color::Hex(0xffb8a8), engine::Color::Hex(0xff4a2a, 0.65f)},
    {BossA1::kSkin4, engine::Color::Hex(0xff9ab4), engine::Color::Hex(0xb04aff, 0.75f)},
};

// The states whose clip must stay at its last pose; they have to be the same ones AddBossStates
// marks with hold.
bool Holds(const std::string& state) { return state == "Die" || state == "bien-hinh"; }

}  // namespace

// An unknown or empty skin name gets no glow.
engine::Color AuraColour(const std::string& skin) {
  for (const Skin& s : kSkins)
    if (skin == s.name) return s.aura;
  return engine::Color::Clear();
}

void AddBossStates(engine::Animator& animator, float syncDelay) {
  animator.SetRestState("Idle");
  animator.AddState("Attack", syncDelay + kRecoverSeconds);
  animator.AddState("Hurt", kHurtSeconds);
  animator.AddState("reset", kResetSeconds);
  for (const char* held : {"Die", "bien-hinh"}) {
    engine::AnimatorState state;
    state.name = held;
    // Converting one side to std::string compares the letters; two plain pointers would compare
    // addresses.
    state.duration = held == std::string("Die") ? kDieSeconds : BossA1::kTransformSeconds;
    state.hold = true;
    animator.AddState(state);
  }
  // Each trigger has the name of the state it leads to and works from any state, so a hit can
  // break into an attack. Idle has no trigger: it is the rest state.
  for (const char* trigger : {"Attack", "Hurt", "Die", "reset", "bien-hinh"})
    animator.AddTransition(engine::Animator::kAnyState, trigger, trigger);
}

void AddBossClips(engine::SkeletonAnimation& skeleton, float syncDelay) {
  using engine::KeyEase;
  using engine::Vec3;
  engine::SkeletonClip idle{"Idle", kIdleSeconds, {}, {}};
  // First and last keys are equal here and in the offset, so the loop has no jump.
  idle.motion.scale.Add(0, 1).Add(kIdleSeconds / 2, 1.04f, KeyEase::InOutSine).Add(kIdleSeconds, 1, KeyEase::InOutSine);
  idle.motion.offset.Add(0, Vec3{}).Add(kIdleSeconds / 2, Vec3{0, 0.07f, 0}, KeyEase::InOutSine)
      .Add(kIdleSeconds, Vec3{}, KeyEase::InOutSine);
  skeleton.RegisterAnimation(idle);

  // It gathers itself, leaning back, then springs at the shooter as the shot leaves.
  const float attackSeconds = syncDelay + kRecoverSeconds;
  // The keys hang on syncDelay. With 0.5 the body is drawn in at 0.5, at its largest at 0.58 and
  // at rest at 0.8, the length AddBossStates gives the state.
  engine::SkeletonClip attack{"Attack", attackSeconds, {}, {}};
  attack.motion.scale.Add(0, 1).Add(syncDelay, 0.86f, KeyEase::OutSine).Add(syncDelay + 0.08f, 1.16f, KeyEase::OutSine)
      .Add(attackSeconds, 1, KeyEase::InOutSine);
  attack.motion.rotation.Add(0, 0).Add(syncDelay, -9, KeyEase::OutSine).Add(syncDelay + 0.08f, 4).Add(attackSeconds, 0);
  attack.motion.offset.Add(0, Vec3{}).Add(syncDelay, Vec3{0, 0.12f, 0}, KeyEase::OutSine)
      .Add(syncDelay + 0.08f, Vec3{0, -0.14f, 0}).Add(attackSeconds, Vec3{}, KeyEase::InOutSine);
  skeleton.RegisterAnimation(attack);

  engine::SkeletonClip hurt{"Hurt", kHurtSeconds, {}, {}};
  hurt.motion.scale.Add(0, 1).Add(0.06f, 0.84f, KeyEase::OutSine).Add(kHurtSeconds, 1, KeyEase::OutSine);
  hurt.motion.rotation.Add(0, 0).Add(0.08f, 12).Add(0.18f, -8).Add(0.28f, 4).Add(kHurtSeconds, 0);
  hurt.motion.alpha.Add(0, 1).Add(0.05f, 0.55f).Add(0.15f, 1).Add(0.22f, 0.7f).Add(kHurtSeconds, 1);
  skeleton.RegisterAnimation(hurt);

  // Beaten: a jolt, then it spins away to nothing.
  engine::SkeletonClip die{"Die", kDieSeconds, {}, {}};
  die.motion.scale.Add(0, 1).Add(0.15f, 1.25f, KeyEase::OutSine).Add(kDieSeconds, 0.05f, KeyEase::InSine);
  // One and a half turns, slow at first, while scale and alpha run down to the same end time.
  die.motion.rotation.Add(0, 0).Add(kDieSeconds, 540, KeyEase::InSine);
  die.motion.alpha.Add(0, 1).Add(0.5f, 1).Add(kDieSeconds, 0, KeyEase::InSine);
  skeleton.RegisterAnimation(die);

  engine::SkeletonClip reset{"reset", kResetSeconds, {}, {}};
  // Starts small and unseen, overshoots to 1.12 and settles at 1, where Idle begins.
  reset.motion.scale.Add(0, 0.2f).Add(0.3f, 1.12f, KeyEase::OutSine).Add(kResetSeconds, 1, KeyEase::InOutSine);
  reset.motion.alpha.Add(0, 0).Add(0.2f, 1);
  skeleton.RegisterAnimation(reset);

  // The change of form: it swells, flickers and shrinks into the spark the successor
  // comes out of.
  const float change = BossA1::kTransformSeconds;
  engine::SkeletonClip transform{"bien-hinh", change, {}, {}};
  transform.motion.scale.Add(0, 1).Add(change * 0.5f, 1.4f, KeyEase::OutSine).Add(change, 0.1f, KeyEase::InSine);
  transform.motion.rotation.Add(0, 0).Add(change, -360, KeyEase::InSine);
  transform.motion.alpha.Add(0, 1).Add(change * 0.25f, 0.5f).Add(change * 0.5f, 1).Add(change, 0.3f);
  skeleton.RegisterAnimation(transform);

  // The skin names are the link between the tint registered here and the glow AuraColour looks up.
  for (const Skin& s : kSkins) skeleton.RegisterSkin(s.name, s.tint);
}

void BossRig::Start() {
  // The callback holds this object's pointer, so the token is kept and OnDestroy must unsubscribe
  // before the rig is gone.
  if (animator) token_ = animator->onStateEntered.Subscribe([this](const std::string& state) { OnState(state); });
  // It arrives: the pop of a return, then at rest.
  if (skeleton) {
    skeleton->SetAnimation(0, "reset", false);
    skeleton->AddAnimation(0, "Idle", true);
  }
}

void BossRig::OnDestroy() {
  if (animator) animator->onStateEntered.Unsubscribe(token_);
}

void BossRig::OnState(const std::string& state) {
  engine::SkeletonAnimation* s = skeleton.get();
  // Every clip but the held ones queues the rest pose after itself.
  if (!s || state == "Idle" || !s->HasAnimation(state)) return;
  if (Holds(state))
    s->SetAnimation(0, state, false);
  else
    BossA1::AnimationHit(*s, state, false);
}

void BossRig::LateUpdate() {
  const engine::SkeletonAnimation* s = skeleton.get();
  if (!s) return;
  // Overwrites the body's colour each frame, so a lasting tint has to come from the skin.
  if (body) body->color = s->tint();
  if (aura) {
    engine::Color glow = AuraColour(s->skin());
    // Lets the glow flicker and fade with the body: an aura alpha of 0.55 during a clip alpha of
    // 0.55 gives about 0.3.
    glow.a *= s->alpha();
    aura->color = glow;
  }
}

}  // namespace zindra
