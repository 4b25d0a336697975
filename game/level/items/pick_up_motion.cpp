/*
 * Animates a pick-up's root object: it pops in, blinks as a warning, then shrinks away or swells
 * when taken. Both endings first switch off its collider and show its children, then schedule its
 * destruction. Blink keeps no state, so the caller passes the remaining time on each update.
 */
#include "game/level/items/pick_up_motion.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/core/sphere_effects.h"
#include "game/level/mono_utils.h"

namespace zindra::PickUpMotion {

namespace {

constexpr float kStartScale = 0.05f;
constexpr float kTakenSwell = 1.45f;
// Blinks per second at the start and at the end of the warning.
constexpr float kBlinkRateFirst = 3.0f, kBlinkRateLast = 9.0f;

void StopTouching(engine::GameObject& root) {
  if (auto* collider = root.GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void ShowLook(engine::GameObject& root, bool shown) {
  // Only the children are switched; turning off the root would also stop the component whose
  // Update drives the blinking.
  for (engine::Transform* child : root.transform().children())
    if (child->gameObject().activeSelf() != shown) child->gameObject().SetActive(shown);
}

}  // namespace

void Appear(engine::GameObject& root) {
  root.transform().SetLocalScale(engine::Vec3::one() * kStartScale);
  engine::Tween::ScaleTo(root, engine::Vec3::one(), {.time = kAppearSeconds, .easeType = engine::EaseType::easeOutBack});
}

void Vanish(engine::GameObject& root) {
  StopTouching(root);
  // Blinking may have left the look hidden, and the closing animation would then play unseen.
  ShowLook(root, true);
  engine::Tween::ScaleTo(root, engine::Vec3::zero(), {.time = kVanishSeconds, .easeType = engine::EaseType::easeInBack});
  // The delay equals the tween's length, so the object lasts until the shrinking ends.
  engine::Destroy(root, kVanishSeconds);
}

void Taken(engine::GameObject& root, float seconds) {
  StopTouching(root);
  ShowLook(root, true);
  engine::Tween::ScaleTo(root, engine::Vec3::one() * kTakenSwell, {.time = seconds, .easeType = engine::EaseType::easeOutQuad});
  if (const MonoUtils* holder = MonoUtils::instance)
    sphere_fx::Spawn(holder->colorExplosion, root.transform().position() + sphere_fx::kTowardViewer);
  engine::Destroy(root, seconds);
}

void Blink(engine::GameObject& root, float secondsLeft) {
  // Outside the warning the look is forced on, which also undoes a hidden phase.
  if (secondsLeft > kWarnSeconds || secondsLeft <= 0) {
    ShowLook(root, true);
    return;
  }
  // The rate rises as the end nears; the phase is its integral, so the blinking never jumps.
  const float into = kWarnSeconds - secondsLeft;
  const float slope = (kBlinkRateLast - kBlinkRateFirst) / kWarnSeconds;
  // Over the whole warning this adds up to an average of (3 + 9) / 2 = 6 blinks per second.
  const float cycles = kBlinkRateFirst * into + 0.5f * slope * into * into;
  // Each cycle is shown for its first 70 percent: 2.5 cycles is visible, 2.8 is hidden.
  ShowLook(root, std::fmod(cycles, 1.0f) < 0.7f);
}

}  // namespace zindra::PickUpMotion
