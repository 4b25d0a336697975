/*
 * Registers the motion clips of a stand boss and its moving parts, then chooses each frame which
 * of them to play. Track 0 of the body belongs to the boss; the rig watches it by clip name,
 * passes a new clip on to the parts, and lays pops and shakes over it on tracks 1 and 2. Hits and
 * jumps are found by comparing health and position with the frame before, so Start takes the first
 * readings.
 */
#include "game/art/stand_boss_rig.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zindra {

namespace {

using engine::KeyEase;
using engine::SkeletonClip;
using engine::Vec3;

constexpr float kIdleSeconds = 2.4f;
constexpr float kJumpSeconds = 0.55f;
constexpr float kShotSeconds = 0.6f;
constexpr float kHurtSeconds = 0.45f;
// The overlay tracks of the jump and the hit.
constexpr int kJumpTrack = 1;
constexpr int kHurtTrack = 2;
// The glow starts swelling this long before a timed shot, and a flare fades this fast.
constexpr float kChargeSeconds = 1.6f;
// Strength lost per second: a flare of 1 is gone in about 0.29 seconds.
constexpr float kFlareFade = 3.5f;
// A jump is a move this long at least between two frames.
constexpr float kJumpDistance = 0.05f;

// These names set off the flare. A new shot clip has to be added here as well as in
// AddStandBossClips, or it plays without one.
bool IsShot(const std::string& clip) {
  return clip == "ban" || clip == "ban tay phai" || clip == "ban tay trai" || clip == "attack";
}

}  // namespace

void AddStandBossClips(engine::SkeletonAnimation& body) {
  SkeletonClip idle{"idle", kIdleSeconds, {}, {}};
  // The first and last keys match in each channel of this clip, so the loop joins without a jerk.
  idle.motion.scale.Add(0, 1).Add(kIdleSeconds / 2, 1.035f, KeyEase::InOutSine).Add(kIdleSeconds, 1, KeyEase::InOutSine);
  idle.motion.offset.Add(0, Vec3{}).Add(kIdleSeconds / 2, Vec3{0, 0.06f, 0}, KeyEase::InOutSine)
      .Add(kIdleSeconds, Vec3{}, KeyEase::InOutSine);
  idle.motion.rotation.Add(0, -1.5f).Add(kIdleSeconds / 2, 1.5f, KeyEase::InOutSine).Add(kIdleSeconds, -1.5f, KeyEase::InOutSine);
  body.RegisterAnimation(idle);

  // Out of a puff onto the new stand: small and spinning, then a springy landing.
  SkeletonClip jump{"bien", kJumpSeconds, {}, {}};
  jump.motion.scale.Add(0, 0.25f).Add(0.28f, 1.14f, KeyEase::OutSine).Add(0.4f, 0.94f, KeyEase::InOutSine)
      .Add(kJumpSeconds, 1, KeyEase::InOutSine);
  jump.motion.rotation.Add(0, -200).Add(0.3f, 6, KeyEase::OutSine).Add(kJumpSeconds, 0, KeyEase::InOutSine);
  jump.motion.alpha.Add(0, 0.2f).Add(0.18f, 1);
  body.RegisterAnimation(jump);

  // A recoil as the shot leaves: up and squashed, then back.
  SkeletonClip shot{"ban", kShotSeconds, {}, {}};
  shot.motion.offset.Add(0, Vec3{}).Add(0.08f, Vec3{0, 0.16f, 0}, KeyEase::OutSine)
      .Add(kShotSeconds, Vec3{}, KeyEase::InOutSine);
  shot.motion.scale.Add(0, 1).Add(0.08f, 0.9f, KeyEase::OutSine).Add(0.25f, 1.06f).Add(kShotSeconds, 1, KeyEase::InOutSine);
  body.RegisterAnimation(shot);
  // Throwing with one hand leans that way.
  for (auto [name, lean] : {std::pair{"ban tay phai", -9.0f}, std::pair{"ban tay trai", 9.0f}}) {
    SkeletonClip hand{name, kShotSeconds, {}, {}};
    hand.motion.rotation.Add(0, 0).Add(0.12f, lean, KeyEase::OutSine).Add(kShotSeconds, 0, KeyEase::InOutSine);
    // The shift runs against the sign of the lean: -9 degrees gives 0.09 along x, and 9 gives
    // -0.09.
    hand.motion.offset.Add(0, Vec3{}).Add(0.12f, Vec3{lean * -0.01f, 0.06f, 0}, KeyEase::OutSine)
        .Add(kShotSeconds, Vec3{}, KeyEase::InOutSine);
    body.RegisterAnimation(hand);
  }
  // The seed thrower rocks back on its wheels, then forward with the throw.
  SkeletonClip attack{"attack", 0.8f, {}, {}};
  attack.motion.rotation.Add(0, 0).Add(0.2f, 7, KeyEase::OutSine).Add(0.34f, -6, KeyEase::OutSine)
      .Add(0.8f, 0, KeyEase::InOutSine);
  attack.motion.offset.Add(0, Vec3{}).Add(0.34f, Vec3{0, 0.08f, 0}, KeyEase::OutSine).Add(0.8f, Vec3{}, KeyEase::InOutSine);
  body.RegisterAnimation(attack);

  SkeletonClip hurt{"trungdan", kHurtSeconds, {}, {}};
  hurt.motion.rotation.Add(0, 0).Add(0.06f, 11).Add(0.16f, -8).Add(0.28f, 5).Add(kHurtSeconds, 0);
  hurt.motion.alpha.Add(0, 1).Add(0.04f, 0.45f).Add(0.12f, 1).Add(0.2f, 0.6f).Add(kHurtSeconds, 1);
  body.RegisterAnimation(hurt);

  body.RegisterAnimation(SkeletonClip{"rest", 0, {}, {}});
}

void AddPartClips(engine::SkeletonAnimation& part, float swayDegrees, const std::vector<std::string>& actions,
                  float swingDegrees, engine::Vec3 thrust) {
  SkeletonClip idle{"idle", kIdleSeconds, {}, {}};
  idle.motion.rotation.Add(0, -swayDegrees).Add(kIdleSeconds / 2, swayDegrees, KeyEase::InOutSine)
      .Add(kIdleSeconds, -swayDegrees, KeyEase::InOutSine);
  part.RegisterAnimation(idle);
  // An action peaks at 0.1 seconds and is back at its starting pose by 0.6, so in the 0.8 second
  // attack the part sways again before the body settles.
  for (const std::string& name : actions) {
    SkeletonClip action{name, kShotSeconds, {}, {}};
    action.motion.rotation.Add(0, 0).Add(0.1f, swingDegrees, KeyEase::OutSine).Add(kShotSeconds, 0, KeyEase::InOutSine);
    action.motion.offset.Add(0, Vec3{}).Add(0.1f, thrust, KeyEase::OutSine).Add(kShotSeconds, Vec3{}, KeyEase::InOutSine);
    action.motion.scale.Add(0, 1).Add(0.1f, 1.12f, KeyEase::OutSine).Add(kShotSeconds, 1, KeyEase::InOutSine);
    part.RegisterAnimation(action);
  }
}

void AddShieldSpin(engine::SkeletonAnimation& shield, float seconds) {
  // The sign only picks the direction: -7 gives a clip 7 seconds long that turns to -360 degrees.
  // A full round ends at the angle it began, so the loop shows no seam.
  const float round = seconds < 0 ? -360.0f : 360.0f;
  const float length = seconds < 0 ? -seconds : seconds;
  SkeletonClip spin{"spin", length, {}, {}};
  spin.motion.rotation.Add(0, 0).Add(length, round);
  spin.motion.scale.Add(0, 1).Add(length / 2, 1.04f, KeyEase::InOutSine).Add(length, 1, KeyEase::InOutSine);
  shield.RegisterAnimation(spin);
  shield.SetAnimation(0, "spin", true);
}

void StandBossRig::Start() {
  if (read) last_ = read();
  // Without this, a boss placed away from the origin could seem to have jumped on its first frame.
  lastPosition_ = transform().position();
  for (const auto& part : parts)
    if (part) part->SetAnimation(0, "idle", true);
  if (body) {
    // The boss may have begun with a shot on its first frame.
    if (body->AnimationName(0).empty()) body->SetAnimation(0, "idle", true);
    body->SetAnimation(kJumpTrack, "rest", false);
    body->SetAnimation(kHurtTrack, "rest", false);
  }
}

void StandBossRig::LateUpdate() {
  engine::SkeletonAnimation* pose = body.get();
  if (!pose) return;
  const Reading now = read ? read() : Reading{};
  // Only a drop counts: several hits within one frame give one shake, and a rise gives none.
  if (now.health < last_.health) {
    pose->SetAnimation(kHurtTrack, "trungdan", false);
    pose->AddAnimation(kHurtTrack, "rest", false);
  }
  const engine::Vec3 at = transform().position();
  if (engine::Vec3::Distance(at, lastPosition_) > kJumpDistance) {
    pose->SetAnimation(kJumpTrack, "bien", false);
    pose->AddAnimation(kJumpTrack, "rest", false);
  }
  // Stored before LightCharges runs, as that takes the time to the shot from last_.
  last_ = now;
  lastPosition_ = at;
  FollowBody();
  LightCharges();
}

void StandBossRig::FollowBody() {
  const std::string& clip = body->AnimationName(0);
  // Acting only on a change of name keeps a running clip from restarting the parts each frame.
  if (clip == bodyClip_) return;
  bodyClip_ = clip;
  if (IsShot(clip)) flare_ = 1;
  for (const auto& part : parts) {
    // A part without the clip keeps swaying, so one mitten can throw while the other idles. The
    // body's return to idle is passed over because each part has its own idle queued behind its
    // action.
    if (!part || !part->HasAnimation(clip) || clip == "idle") continue;
    part->SetAnimation(0, clip, false);
    part->AddAnimation(0, "idle", true);
  }
}

void StandBossRig::LightCharges() {
  flare_ = std::max(0.0f, flare_ - engine::Time::deltaTime * kFlareFade);
  const float left = last_.secondsToShot;
  // With 0.8 seconds left the charge is 0.5, its square gives a glow of 0.25, and the scale comes
  // to 0.7. A negative time gives no charge.
  const float charge = left >= 0 && left < kChargeSeconds ? 1 - left / kChargeSeconds : 0;
  const float glow = std::max(charge * charge, flare_);
  for (const auto& renderer : charges) {
    if (!renderer) continue;
    renderer->color.a = glow;
    renderer->transform().SetLocalScale(0.55f + 0.6f * glow);
  }
}

}  // namespace zindra
