#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace zindra {

// The score bar with its star marks. Each mark is a fraction of `maxProgress`; a mark is
// reached the first time the bar's fill gets to it and stays reached for the level. The
// number of reached marks is the level's star count.
class CProgress : public engine::Component {
 public:
  // Optional: the fill image whose fillAmount shows the bar.
  engine::Ref<engine::UiImage> BarProgress;
  // Ascending fractions of maxProgress, one per star.
  std::vector<float> targetsPercent = {0.35f, 0.65f, 0.95f};
  float maxProgress = 1000;
  // Optional: shown when the mark of the same index is reached.
  std::vector<engine::Ref<engine::GameObject>> stars;
  std::vector<bool> reachTargets;

  float Current() const { return current_; }
  // Updates the fill and lights every mark now reached, in order, each with its sound.
  void SetCurrent(float value);
  int GetReachedTarget() const;

  void Start() override;

 private:
  void UpdateBar();
  float current_ = 0;
};

}  // namespace zindra
