#include "game/art/bullet_look.h"

#include <cstddef>

#include "engine/scene/game_object.h"
#include "game/bosses/bullet.h"
#include "game/bosses/bullets.h"

namespace zindra {

void BulletLook::OnEnable() { Refresh(); }

void BulletLook::Start() { Refresh(); }

void BulletLook::Refresh() {
  NEW_BULLET_TYPE effect = NEW_BULLET_TYPE::None;
  if (const auto* bullet = GetComponent<Bullet>())
    effect = bullet->nEW_BULLET_TYPE;
  else if (const auto* pooled = GetComponent<Bullets>())
    effect = pooled->nEW_BULLET_TYPE;
  for (size_t i = 0; i < looks.size(); ++i)
    if (engine::GameObject* look = looks[i].get()) look->SetActive(static_cast<size_t>(effect) == i);
}

}  // namespace zindra
