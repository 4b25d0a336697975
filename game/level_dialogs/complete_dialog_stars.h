#pragma once

#include <array>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class UiImage;
}  // namespace engine

namespace zindra {

// The stars of a result: the star display's animations "1 sao", "2 sao" and "3 sao"
// pass one event per star earned ("star1", "star2", "star3"), and each event pops its
// star in over the empty slot, growing past its size and settling, with a flash of
// light behind it.
class ResultStars : public engine::Component {
 public:
  static constexpr int kStars = 3;
  static constexpr float kPopSeconds = 0.45f;
  // Between one star's pop and the next.
  static constexpr float kStarInterval = 0.38f;

  engine::Ref<engine::SkeletonAnimation> display;
  // The earned pictures, hidden until their pop.
  std::array<engine::Ref<engine::GameObject>, kStars> stars;
  std::array<engine::Ref<engine::UiImage>, kStars> flashes;

  // The three animations, for the display of a result.
  static void AddStarAnimations(engine::SkeletonAnimation& display);

  void Start() override;
  void OnDestroy() override;

 private:
  void Pop(int index);

  engine::Event<int, const std::string&>::Token eventToken_ = 0;
};

}  // namespace zindra
