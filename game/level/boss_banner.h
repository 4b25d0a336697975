#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace zindra {

// The "boss level" banner: it pops in over the board, stays a moment, fades and removes
// itself, so it tells the player what is coming without hiding the board for long.
class BossBanner : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.35f;
  static constexpr float kHoldSeconds = 2.4f;
  static constexpr float kFadeSeconds = 0.6f;

  void Start() override;
  void Update() override;

 private:
  void SetAlpha(float alpha);

  std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, float>> pictures_;
  std::vector<std::pair<engine::Ref<engine::TextRenderer>, float>> texts_;
  engine::Vec3 scale_{1, 1, 1};
  float age_ = 0;
};

}  // namespace zindra
