/*
 * Runs a gem from its appearance until a flying shot takes it or its time runs out. Start
 * schedules the fade, Update drives the blinking, and the trigger contact gives the reward. The
 * shot is only read, so it flies on.
 */
#include "game/level/items/item_gem.h"

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/audio/sound.h"
#include "game/core/sphere.h"
#include "game/level/items/pick_up_motion.h"
#include "game/level/main_controller.h"

namespace zindra {

namespace {
constexpr float kTakenSeconds = 0.1f;
}  // namespace

void ItemGem::Start() {
  bornTime_ = engine::Time::time;
  PickUpMotion::Appear(gameObject());
  Invoke("MyDestroy", LIFE_TIME, [this] {
    vanishing_ = true;
    PickUpMotion::Vanish(gameObject());
  });
}

void ItemGem::Update() {
  if (!taken_ && !vanishing_) PickUpMotion::Blink(gameObject(), bornTime_ + LIFE_TIME - engine::Time::time);
}

void ItemGem::OnTriggerEnter(engine::Collider& other) {
  if (taken_ || vanishing_ || !other.CompareTag("Sphere")) return;
  const Sphere* ball = other.GetComponent<Sphere>();
  if (!ball || ball->status != Sphere::Status::Flying) return;
  // Set before the reward, so a further contact during the short swell cannot pay twice.
  taken_ = true;
  CancelInvoke("MyDestroy");
  // Without a level controller the gem is still used up, but nothing is counted or given.
  if (MainController::instance) {
    ++MainController::instance->numGemsCollected;
    MainController::instance->GiveBonusGem(transform().position(), VALUE);
  }
  PickUpMotion::Taken(gameObject(), kTakenSeconds);
  if (Sound::instance) Sound::instance->Play(Sound::Others::Vatcan);
}

}  // namespace zindra
