#include "game/bosses/flower_shots.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "game/audio/sound.h"
#include "game/bosses/hoa_booter.h"
#include "game/level/mono_utils.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {

namespace {

// The same point, as the movers of the game tell arrival.
constexpr float kArrived = 0.0000000001f;
// Falling shots come toward the viewer as they fall, and rest on the board's plane.
constexpr float kFallDepthSpeed = -1.5f;
// A used shot lingers, unseen, while the contact that used it is told to the ball.
constexpr float kUsedLinger = 0.05f;

}  // namespace

HoaBooter* FlowerShot::Flower() const {
  HoaBooter* own = booter.get();
  return own ? own : HoaBooter::instance;
}

void FlowerShot::SetArmed(bool armed) {
  nobom = armed;
  if (engine::GameObject* look = armedLook.get(); look && look->activeSelf() != armed) look->SetActive(armed);
}

bool FlowerShot::Age() {
  if (used_) return false;
  if (!scaleTaken_) {
    baseScale_ = transform().localScale();
    scaleTaken_ = true;
  }
  age_ += engine::Time::deltaTime;
  if (age_ >= lifetime) {
    engine::Destroy(gameObject());
    return false;
  }
  const float left = lifetime - age_;
  if (left < kWitherSeconds) transform().SetLocalScale(baseScale_ * std::max(left / kWitherSeconds, 0.0f));
  return true;
}

void FlowerShot::OnTriggerEnter(engine::Collider& other) {
  if (used_ || !nobom || !other.CompareTag("Sphere")) return;
  used_ = true;
  if (BallShooter::instance) BallShooter::instance->CreateBomb();
  if (const MonoUtils* holder = MonoUtils::instance; holder && holder->colorExplosion)
    engine::Destroy(*engine::Instantiate(holder->colorExplosion, transform().position()), 3);
  if (Sound::instance) Sound::instance->Play(Sound::Others::Gem);
  // Out of sight at once, but still there and armed for the rest of the contact: a ball is
  // not told of a contact with what is already gone, and this ball must see what took it.
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
  engine::Destroy(gameObject(), kUsedLinger);
}

void Flowerboster::Update() {
  if (!Age()) return;
  const HoaBooter* h = Flower();
  if (!h) return;
  const engine::GameObject* probe = vitridung.get();
  const float footY = (probe ? probe->transform() : transform()).position().y;
  if (footY > h->dixuong) {
    const engine::Vec3 velocity{h->velocity.x, h->velocity.y, kFallDepthSpeed};
    transform().SetPosition(transform().position() + velocity * engine::Time::deltaTime);
    SetArmed(false);
    return;
  }
  const engine::Vec3 at = transform().position();
  transform().SetPosition({at.x, at.y, 0});
  SetArmed(true);
}

void Flowerdan::Update() {
  if (!Age()) return;
  const HoaBooter* h = Flower();
  const engine::GameObject* goal = h ? h->target.get() : nullptr;
  if (!goal) return;
  const engine::Vec3 at = transform().position();
  const engine::Vec3 to = goal->transform().position();
  if ((to - at).SqrMagnitude() < kArrived) {
    SetArmed(true);
    return;
  }
  transform().SetPosition(engine::Vec3::MoveTowards(at, to, speed * engine::Time::deltaTime));
  SetArmed(false);
}

bool IsArmedFlowerShot(const engine::GameObject& object) {
  const FlowerShot* shot = object.GetComponent<FlowerShot>();
  return shot && shot->nobom;
}

}  // namespace zindra
