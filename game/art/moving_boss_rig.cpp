/*
 * Shows the player a shot before it comes by turning a boss's state into light and small movements
 * each frame. Each rig works out how far off the next shot is and how long ago the last one left,
 * passes both to ChargeLevel and hands the result to SetGlow. The rigs differ in where the timing
 * comes from: an animator event, a clock of the rig's own, or the distance to the mover's next
 * stop. AddTravellerClips has to run before TravellerRig::Start, which plays one of its clips by
 * name.
 */
#include "game/art/moving_boss_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/art/ball_renderer.h"
#include "game/bosses/boss1.h"
#include "game/bosses/boss3.h"
#include "game/bosses/boss_mover.h"
#include "game/core/ball_types.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace {

void SetGlow(engine::SpriteRenderer* glow, float level) {
  if (!glow) return;
  glow->color.a = std::clamp(level, 0.0f, 1.0f);
  // The scale takes the level unclamped, but ChargeLevel stays within 0 to 1, so a glow goes from
  // 0.7 to 1.3 of its size. Any other scale on the object is overwritten, so a glow needs an
  // object of its own.
  glow->gameObject().transform().SetLocalScale(0.7f + 0.6f * level);
}

}  // namespace

float ChargeLevel(float untilShot, float sinceShot, float lead) {
  // A negative value switches its half off, and a lead of zero never reaches the division. With a
  // lead of 1.2, being 0.3 before the shot gives 0.75, and so does being 0.1 seconds after it.
  const float gathering = untilShot >= 0 && untilShot < lead ? 1 - untilShot / lead : 0;
  const float flash = sinceShot >= 0 && sinceShot < kFlashSeconds ? 1 - sinceShot / kFlashSeconds : 0;
  return std::max(gathering, flash);
}

void ThrowerRig::Start() {
  if (animator) token_ = animator->onStateEntered.Subscribe([this](const std::string& state) {
    if (state == "fire") windUpAt_ = engine::Time::time;
  });
  // The cup holds what the thrower throws: a colour, or a concealed ball.
  const MonoUtils* holder = MonoUtils::instance;
  BallRenderer* ball = cupBall.get();
  // Without any one of these the cup keeps the ball its template put there.
  if (!ball || !boss || !holder) return;
  const bool shown = boss->ballType == BallType::Hidden || Corvane::Utils::IsNormalBall(boss->ballType);
  // The holder's looks: the five colours by colour index, then the concealed one.
  const int look = boss->ballType == BallType::Hidden ? kNormalColourCount : static_cast<int>(boss->ballType);
  if (shown && static_cast<size_t>(look) < holder->sphereMaterials.size()) {
    const BallLook& kind = holder->sphereMaterials[static_cast<size_t>(look)];
    ball->sprite = kind.body;
    ball->symbol = kind.symbol;
  } else {
    // Switching off the whole object lasts, because LateUpdate toggles only the renderer and never
    // activates the object again.
    ball->gameObject().SetActive(false);
  }
}

void ThrowerRig::OnDestroy() {
  // The subscribed callback captures this rig, so it must not outlive it.
  if (animator) animator->onStateEntered.Unsubscribe(token_);
}

void ThrowerRig::LateUpdate() {
  const float since = engine::Time::time - windUpAt_;
  SetGlow(glow.get(), ChargeLevel(Boss1::kWindUp - since, since - Boss1::kWindUp, Boss1::kWindUp));
  if (BallRenderer* ball = cupBall.get()) {
    // Gone with the throw; the next one rolls into the cup a moment later.
    const bool empty = since >= Boss1::kWindUp && since < Boss1::kWindUp + kRefillSeconds;
    // The new ball swells from 0.3 to full size in a quarter of a second: 0.125 seconds after the
    // refill its scale is 0.65.
    const float grow = std::clamp((since - Boss1::kWindUp - kRefillSeconds) / 0.25f, 0.0f, 1.0f);
    ball->SetEnabled(!empty);
    ball->gameObject().transform().SetLocalScale(since < Boss1::kWindUp ? 1.0f : 0.3f + 0.7f * grow);
  }
}

void TurretRig::LateUpdate() {
  const Boss3* turret = boss.get();
  // A zero interval would turn the fmod below into NaN.
  if (!turret || turret->fireInterval <= 0) return;
  clock_ += engine::Time::deltaTime;
  const float interval = turret->fireInterval;
  const float phase = std::fmod(clock_, interval);
  // During the first interval no shot has left yet, so -1 keeps the flash and the kick off.
  const float since = clock_ >= interval ? phase : -1;
  // The lead is at most half the interval, so a fast turret still has a dark spell to contrast
  // with. With an interval of 2 and the clock at 3.5, the lead is 1, 0.5 seconds remain and the
  // charge is 0.5.
  const float charge = ChargeLevel(interval - phase, since, std::min(kLeadSeconds, interval * 0.5f));
  SetGlow(glow.get(), charge);
  if (engine::SpriteRenderer* wedge = fan.get()) wedge->color.a = 0.3f + 0.7f * charge;
  if (engine::GameObject* b = body.get()) {
    // Half a sine wave: the body rises by 0.08 and is back at rest when the flash ends.
    const float kick = since >= 0 && since < kFlashSeconds ? std::sin(since / kFlashSeconds * 3.14159f) : 0;
    b->transform().SetLocalPosition({0, 0.08f * kick, 0});
  }
}

void TravellerRig::Start() {
  if (skeleton) skeleton->SetAnimation(0, "idle", true);
}

void TravellerRig::LateUpdate() {
  // Done before the mover is checked, so the tint still shows on a boss without one.
  if (engine::SpriteRenderer* picture = body.get(); picture && skeleton) picture->color = skeleton->tint();
  const BossMover* m = mover.get();
  if (!m) return;
  // Catches the one frame on which canmove drops. moving_ is updated only afterwards, or the stop
  // would go unnoticed.
  if (moving_ && !m->canmove) stoppedAt_ = engine::Time::time;
  moving_ = m->canmove;
  const float toStop = engine::Vec3::Distance(transform().position(), m->nextPos);
  // On its way the glow tells how near the next stop, and so the next shot, is; while it
  // rests it has fired already.
  const float untilShot = m->canmove ? toStop : -1;
  // The lead here is a distance, like untilShot: 0.3 units short of the stop gives 0.75.
  const float level = ChargeLevel(untilShot, engine::Time::time - stoppedAt_, kNearStop);
  SetGlow(glow.get(), level);
  for (const auto& hand : hands) SetGlow(hand.get(), level);
}

void AddTravellerClips(engine::SkeletonAnimation& skeleton) {
  using engine::KeyEase;
  using engine::Vec3;
  constexpr float kIdle = 2.4f;
  engine::SkeletonClip idle{"idle", kIdle, {}, {}};
  // Every track ends on the value it began with, so the loop has no jump.
  idle.motion.scale.Add(0, 1).Add(kIdle / 2, 1.05f, KeyEase::InOutSine).Add(kIdle, 1, KeyEase::InOutSine);
  idle.motion.rotation.Add(0, -3).Add(kIdle / 2, 3, KeyEase::InOutSine).Add(kIdle, -3, KeyEase::InOutSine);
  idle.motion.offset.Add(0, Vec3{}).Add(kIdle / 2, Vec3{0, 0.08f, 0}, KeyEase::InOutSine)
      .Add(kIdle, Vec3{}, KeyEase::InOutSine);
  skeleton.RegisterAnimation(idle);

  // A throw: it rears back and snaps toward the shooter; one hand turns it to that side.
  struct Throw {
    const char* name;
    float lean;
  };
  for (const Throw& t : {Throw{"ban", 0}, Throw{"bantayphai", -14}, Throw{"bantaytrai", 14}}) {
    constexpr float kThrow = 0.55f;
    engine::SkeletonClip clip{t.name, kThrow, {}, {}};
    clip.motion.scale.Add(0, 1).Add(0.12f, 1.12f, KeyEase::OutSine).Add(0.22f, 0.92f).Add(kThrow, 1, KeyEase::InOutSine);
    // It first turns half the lean the other way: for -14 it goes to 7, then snaps to -14 and
    // settles at 0. A lean of 0 leaves only the scale and the offset.
    clip.motion.rotation.Add(0, 0).Add(0.12f, -t.lean * 0.5f, KeyEase::OutSine).Add(0.22f, t.lean)
        .Add(kThrow, 0, KeyEase::InOutSine);
    clip.motion.offset.Add(0, Vec3{}).Add(0.12f, Vec3{0, 0.1f, 0}, KeyEase::OutSine).Add(0.22f, Vec3{0, -0.12f, 0})
        .Add(kThrow, Vec3{}, KeyEase::InOutSine);
    skeleton.RegisterAnimation(clip);
  }

  constexpr float kHit = 0.45f;
  engine::SkeletonClip hit{"trungdan", kHit, {}, {}};
  hit.motion.scale.Add(0, 1).Add(0.06f, 0.82f, KeyEase::OutSine).Add(kHit, 1, KeyEase::OutSine);
  hit.motion.rotation.Add(0, 0).Add(0.08f, 14).Add(0.18f, -10).Add(0.3f, 5).Add(kHit, 0);
  hit.motion.alpha.Add(0, 1).Add(0.05f, 0.45f).Add(0.15f, 1).Add(0.22f, 0.6f).Add(kHit, 1);
  skeleton.RegisterAnimation(hit);
}

}  // namespace zindra
