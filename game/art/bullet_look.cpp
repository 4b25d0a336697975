#include "game/art/bullet_look.h"

#include <cstddef>

#include "engine/scene/game_object.h"
#include "game/bosses/bullet.h"
#include "game/bosses/bullets.h"

namespace zindra {

// The projectile dies with its look (they share the object), so the subscription needs no
// undoing.
void BulletLook::Awake() {
  if (auto* bullet = GetComponent<Bullet>()) {
    Show(bullet->nEW_BULLET_TYPE);
    bullet->onArmed += [this](NEW_BULLET_TYPE effect) { Show(effect); };
  } else if (auto* pooled = GetComponent<Bullets>()) {
    Show(pooled->nEW_BULLET_TYPE);
    pooled->onArmed += [this](NEW_BULLET_TYPE effect) { Show(effect); };
  }
}

void BulletLook::Show(NEW_BULLET_TYPE effect) {
  for (size_t i = 0; i < looks.size(); ++i)
    if (engine::GameObject* look = looks[i].get()) look->SetActive(static_cast<size_t>(effect) == i);
}

}  // namespace zindra
