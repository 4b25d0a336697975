#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class RectTransform;
class UiImage;
}  // namespace engine

namespace zindra {

// The glow around the unlocked level's stone: a warm halo that breathes, and sparks
// circling it and twinkling, so the next level to play catches the eye.
class MapGlow : public engine::Component {
 public:
  static constexpr float kBreathSeconds = 1.6f;
  static constexpr float kOrbitRadius = 80;
  static constexpr float kOrbitDegreesPerSecond = 36;

  engine::Ref<engine::UiImage> halo;
  std::vector<engine::Ref<engine::RectTransform>> sparks;

  void Update() override;

 private:
  float time_ = 0;
};

// The template's name, and its builder: the halo and three sparks.
inline constexpr const char* kMapStarEffectTemplate = "MapStarEffect";
void BuildMapStarEffect(engine::GameObject& root);

}  // namespace zindra
