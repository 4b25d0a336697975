/*
 * Takes balls out of play and keeps the ice and protect covers they wear. Explode and Explode2
 * mark the ball as exploding and hand over to MyDestroy, which unlinks it from its chain
 * neighbours, removes its object and parts and tells the listeners. The status set beforehand
 * picks between shrinking away and vanishing at once. Covers follow two layer counters, and
 * ShowCover and RemoveLayer make, restyle or drop the cover object to match them.
 */
#include <string>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_effects.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace {

constexpr float kShrinkTime = 0.4f;
constexpr float kBreakFxLifetime = 1.0f;

void ShrinkAway(engine::GameObject& object) {
  engine::Tween::ScaleTo(object, engine::Vec3::zero(), {.time = kShrinkTime});
  // The delay equals the tween's length, so the object goes just as it reaches zero size.
  engine::Destroy(object, kShrinkTime);
}

void DisableCollider(engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

}  // namespace

void Sphere::Explode(const Sphere& sphere) {
  if (status == Status::Destroyed) return;
  const Type colour = sphere.type;
  // Must come before MyDestroy, which reads it to choose the shrinking branch and then leaves the
  // status at Destroyed, so a second call returns at the top.
  status = Status::Exploding;
  MyDestroy();
  // The position can still be read here, since the exploding branch puts the object's destruction
  // off by kShrinkTime.
  if (Corvane::Utils::IsNormalBall(colour))
    if (const MonoUtils* holder = sphere_fx::Holder(); holder && static_cast<size_t>(colour) < holder->sphereExplosionColors.size())
      sphere_fx::Spawn(holder->sphereExplosionColors[static_cast<size_t>(colour)], transform().position());
}

void Sphere::Explode2() {
  if (status == Status::Destroyed) return;
  status = Status::Exploding;
  MyDestroy();
  if (const MonoUtils* holder = sphere_fx::Holder()) sphere_fx::Spawn(holder->sphereExplosion, transform().position());
}

void Sphere::MyDestroy() {
  if (status == Status::Destroyed) return;
  // Runs while the status still tells how the ball is leaving, because OnRemove decides by it
  // whether to pass on the push.
  OnRemove();
  if (status == Status::Exploding) {
    // The object lives on for 0.4 seconds while it shrinks and would go on colliding without this.
    DisableCollider(gameObject());
    ShrinkAway(gameObject());
    // Covers go with the ball too, or they would stay on the path for good.
    for (engine::Ref<engine::GameObject>* part : {&shadow, &iceCover, &protectCover})
      if (engine::GameObject* o = part->get()) ShrinkAway(*o);
  } else {
    engine::Destroy(gameObject());
    for (engine::Ref<engine::GameObject>* part : {&shadow, &iceCover, &protectCover})
      if (engine::GameObject* o = part->get()) engine::Destroy(*o);
    if (isFallingHole && type != Type::Pusher && type != Type::Trace && MainController::instance)
      MainController::instance->IncreaseFallingHole();
  }
  // Listeners still see the status the ball was removed with; Destroyed is set after them.
  onDestroyed.Invoke(*this);
  status = Status::Destroyed;
}

void Sphere::OnRemove() {
  if (Sphere* behind = follower.get()) {
    behind->leader.Reset();
    // The ball behind takes over the pushing flag if this one was moving, or if this one explodes
    // while the one behind moves. Otherwise it keeps its own.
    if (status == Status::Moving || (status == Status::Exploding && behind->status == Status::Moving))
      behind->pushing = pushing;
  }
  if (Sphere* ahead = leader.get()) ahead->follower.Reset();
}

void Sphere::OnEndFlying() {
  GameState::EndFlying();
  DisableCollider(gameObject());
  engine::Destroy(gameObject(), 3.0f);
}

void Sphere::PhaBong() { DestroyShadow(); }

void Sphere::DestroyShadow() {
  if (engine::GameObject* s = shadow.get()) engine::Destroy(*s);
  shadow.Reset();
}

// Covers.

void Sphere::AddIceCover() {
  // Unlike AddLayer this does not stack: a ball that already has ice keeps its count.
  if (iceLayer > 0) return;
  iceLayer = 1;
  ShowCover(true);
}

void Sphere::BreakIce() { RemoveLayer(true); }
void Sphere::BreakProtect() { RemoveLayer(false); }

void Sphere::AddLayer(bool ice) {
  (ice ? iceLayer : protectLayer) += 1;
  ShowCover(ice);
}

void Sphere::RemoveLayer(bool ice) {
  int& layers = ice ? iceLayer : protectLayer;
  if (layers <= 0) return;
  layers -= 1;
  engine::Ref<engine::GameObject>& cover = ice ? iceCover : protectCover;
  if (layers == 0) {
    if (engine::GameObject* o = cover.get()) engine::Destroy(*o);
    cover.Reset();
  } else {
    ShowCover(ice);
  }
  const MonoUtils* holder = sphere_fx::Holder();
  if (!holder) return;
  const auto& effects = ice ? holder->breakIceFx : holder->breakProtectFx;
  // Effects are indexed by the layers left: going from 2 to 1 plays entry 1, and breaking the last
  // one plays entry 0.
  if (static_cast<size_t>(layers) >= effects.size()) return;
  if (engine::GameObject* fx = sphere_fx::Spawn(effects[static_cast<size_t>(layers)], transform().position(),
                                                kBreakFxLifetime, &transform()))
    fx->transform().SetLocalPosition(sphere_fx::kTowardViewer * 0.3f);
}

void Sphere::ShowCover(bool ice) {
  const int layers = ice ? iceLayer : protectLayer;
  const MonoUtils* holder = sphere_fx::Holder();
  if (layers <= 0 || !holder) return;
  engine::Ref<engine::GameObject>& cover = ice ? iceCover : protectCover;
  if (!cover) {
    cover = sphere_fx::Spawn(ice ? holder->iceCover : holder->protectCover,
                             transform().position() + sphere_fx::kTowardViewer * sphere_fx::kCoverLift, 0,
                             ControllerTransform());
    if (!cover) return;
  }
  const auto& looks = ice ? holder->iceCoverSprites : holder->protectCoverSprites;
  // One layer uses entry 0. With more layers than sprites the cover keeps the look it has.
  if (static_cast<size_t>(layers - 1) >= looks.size()) return;
  if (auto* renderer = cover->GetComponentInChildren<engine::SpriteRenderer>(true))
    renderer->sprite = looks[static_cast<size_t>(layers - 1)];
}

}  // namespace zindra
