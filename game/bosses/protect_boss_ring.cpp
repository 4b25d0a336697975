/*
 * Ties a protective ring to its owner and to the level. SpawnProtectRing makes a copy and Init
 * binds it, after which LateUpdate carries it along; enabling registers it with the
 * MainController, and SubtractRing wears it down.
 */
#include "game/bosses/protect_boss_ring.h"

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"

namespace zindra {

void ProtectBossRing::Init(engine::GameObject& owner, engine::Vec3 ringOffset) {
  target = &owner;
  offset = ringOffset;
  // Places the ring at once, without waiting for the frame's own LateUpdate.
  LateUpdate();
}

void ProtectBossRing::SubtractRing() {
  live -= 1;
  if (live <= 0) {
    engine::Destroy(gameObject());
    return;
  }
  // Going from 4 to 3 switches off index 3 and keeps 0 to 2.
  for (int i = 0; i < kSegments; ++i)
    if (engine::GameObject* segment = rings[static_cast<size_t>(i)].get()) segment->SetActive(i < live);
}

void ProtectBossRing::OnEnable() {
  if (MainController::instance) MainController::instance->protectRingAvailable = this;
}

void ProtectBossRing::OnDisable() {
  // Another ring may have registered since, and its entry must stay.
  if (MainController* level = MainController::instance; level && level->protectRingAvailable == this)
    level->protectRingAvailable = nullptr;
}

void ProtectBossRing::LateUpdate() {
  if (const engine::GameObject* followed = target.get()) transform().SetPosition(followed->transform().position() + offset);
}

ProtectBossRing* SpawnProtectRing(engine::GameObject& boss, engine::Vec3 offset) {
  const MonoUtils* holder = MonoUtils::instance;
  if (!holder || !holder->ProtectRing) return nullptr;
  engine::GameObject* made = engine::Instantiate(holder->ProtectRing, boss.transform().position() + offset);
  ProtectBossRing* ring = made ? made->GetComponent<ProtectBossRing>() : nullptr;
  if (ring) ring->Init(boss, offset);
  return ring;
}

}  // namespace zindra
