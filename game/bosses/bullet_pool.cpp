/*
 * Hands out pooled copies, telling an idle one by its being inactive in the hierarchy. The caller
 * has to enable the copy it gets, or the next GetBullet can return the same one.
 */
#include "game/bosses/bullet_pool.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace zindra {

void BulletPool::Awake() { bulletPoolInstanse = this; }

void BulletPool::Start() { bullets.clear(); }

void BulletPool::OnDestroy() {
  // A newer pool may have registered itself already; its pointer must stay.
  if (bulletPoolInstanse == this) bulletPoolInstanse = nullptr;
}

engine::GameObject* BulletPool::GetBullet() {
  // A copy something else removed no longer counts.
  std::erase_if(bullets, [](const engine::Ref<engine::GameObject>& bullet) { return !bullet; });
  for (const engine::Ref<engine::GameObject>& bullet : bullets)
    if (!bullet->IsDestroying() && !bullet->activeInHierarchy()) return bullet.get();
  if (!notEnoughBulletsInPool || !pooledBullet) return nullptr;
  engine::GameObject* copy = engine::Instantiate(pooledBullet);
  if (!copy) return nullptr;
  copy->SetActive(false);
  bullets.emplace_back(copy);
  return copy;
}

}  // namespace zindra
