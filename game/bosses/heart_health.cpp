/*
 * Keeps a boss's health as one count of hits and derives the hearts from it by division. Setup
 * must run first, as it sets the count and takes the bars that TakeHit narrows.
 */
#include "game/bosses/heart_health.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace zindra {

float HeartBarWidth(int32_t remain, int32_t strength, float maxWidth) {
  const int32_t heart = remain / strength;
  return maxWidth * static_cast<float>(remain - strength * heart) / static_cast<float>(strength);
}

void HeartHealth::Setup(const engine::GameObject* HUD) {
  masks.clear();
  if (HUD)
    for (engine::Transform* cell : HUD->transform().children()) {
      const auto& parts = cell->children();
      // A cell without a bar still gets an entry, so indices match hearts.
      masks.push_back(parts.empty() ? nullptr : parts.front()->gameObject().GetComponent<engine::RectTransform>());
    }
  heartCount = static_cast<int32_t>(masks.size());
  heartRemain = heartCount * Strength();
  maxWidth = !masks.empty() && masks.front() ? masks.front()->size().x : 0;
}

bool HeartHealth::TakeHit() {
  if (IsDead()) return false;
  heartRemain -= 1;
  // Taken after the subtraction: going from 7 to 6 hits at strength 3 still picks heart 2, whose
  // width becomes 0.
  const size_t heart = static_cast<size_t>(heartRemain / Strength());
  if (heart < masks.size() && masks[heart]) {
    engine::RectTransform& bar = *masks[heart];
    // The width changes by a difference because sizeDelta need not equal the actual size when
    // anchors stretch.
    bar.sizeDelta.x += HeartBarWidth(heartRemain, Strength(), maxWidth) - bar.size().x;
  }
  return true;
}

float HeartHealth::HeartShare(int heart) const {
  const float left = static_cast<float>(heartRemain - Strength() * heart) / static_cast<float>(Strength());
  return std::clamp(left, 0.0f, 1.0f);
}

}  // namespace zindra
