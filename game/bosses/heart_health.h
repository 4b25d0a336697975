#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace zindra {

// A boss's health as a row of hearts, each worth heartStrength hits, used up from the last
// heart to the first. The boss's HUD holds one cell per heart; each cell's first child is
// the heart's bar, a UI rectangle whose width tells what is left of that heart.
class HeartHealth {
 public:
  // Hits per heart, at least 1.
  int32_t heartStrength = 1;
  int32_t heartCount = 0;
  int32_t heartRemain = 0;
  // The width of a full bar: the first heart's at set-up.
  float maxWidth = 0;
  // The bar of each heart, first heart first.
  std::vector<engine::Ref<engine::RectTransform>> masks;

  // Counts the hearts of `HUD` (none without one), takes their bars and fills them all:
  // heartCount x heartStrength hits.
  void Setup(const engine::GameObject* HUD);
  // One hit off the heart in use, whose bar narrows. Once no hit is left it changes
  // nothing and says false: two contacts in one step may both land after the last hit.
  bool TakeHit();
  bool IsDead() const { return heartRemain <= 0; }
  // What is left of heart `heart` (0 the first), from 0 (used up) to 1 (whole).
  float HeartShare(int heart) const;

 private:
  int32_t Strength() const { return heartStrength < 1 ? 1 : heartStrength; }
};

// The width of the bar of the heart in use when `remain` hits are left: that heart is
// remain / strength (integer division), and its bar shows the hits left in it.
float HeartBarWidth(int32_t remain, int32_t strength, float maxWidth);

}  // namespace zindra
