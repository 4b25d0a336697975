/*
 * Runs a pick-up from its appearance to one of two endings: taken by a flying shot, or timed out.
 * Start schedules the timeout, Update drives the blinking, and a contact leads to Collect.
 * Whichever ending comes first sets its flag and blocks the other.
 */
#include "game/level/items/item.h"

#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "game/core/sphere.h"
#include "game/level/items/pick_up_motion.h"
#include "game/level/main_controller.h"

namespace zindra {

void Item::Start() {
  bornTime_ = engine::Time::time;
  PickUpMotion::Appear(gameObject());
  Invoke("MyDestroy", LIFE_TIME, [this] { MyDestroy(); });
}

void Item::Update() {
  if (!collected_ && !vanishing_) PickUpMotion::Blink(gameObject(), bornTime_ + LIFE_TIME - engine::Time::time);
}

void Item::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Sphere")) return;
  if (Sphere* ball = other.GetComponent<Sphere>()) Collect(*ball);
}

void Item::Collect(Sphere& ball) {
  // Both sides of one contact may call this; the second call finds collected_ set, so the count
  // and the effect happen once.
  if (collected_ || vanishing_ || ball.status != Sphere::Status::Flying) return;
  collected_ = true;
  flyingSphere = &ball;
  if (MainController::instance) ++MainController::instance->numItemsCollected;
  CancelInvoke("MyDestroy");
  PickUpMotion::Taken(gameObject(), TAKEN_TIME);
  ball.MyDestroy();
  if (Sound::instance) Sound::instance->Play(PickUpSound());
  DoTask();
}

void Item::MyDestroy() {
  if (collected_ || vanishing_) return;
  vanishing_ = true;
  PickUpMotion::Vanish(gameObject());
}

}  // namespace zindra
