#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace zindra {

// A ring of four segments around the configurable boss. It follows the boss at `offset`
// and swallows every shot that passes out of it (the ball decides, on leaving a collider
// tagged "ProtectRing"). While enabled it is the level's protectRingAvailable.
class ProtectBossRing : public engine::Component {
 public:
  static constexpr int kSegments = 4;

  std::array<engine::Ref<engine::GameObject>, kSegments> rings;
  engine::Vec3 offset{0, 0.5f, 0};
  engine::Ref<engine::GameObject> target;
  // Segments left.
  int32_t live = kSegments;

  void Init(engine::GameObject& owner, engine::Vec3 ringOffset);
  // One segment fewer; the last one takes the ring with it.
  void SubtractRing();
  // Rings grow no segments back.
  void AddRing() {}

  void OnEnable() override;
  void OnDisable() override;
  // After the boss moved for the frame. Once the boss is gone the ring stays where it was.
  void LateUpdate() override;
};

}  // namespace zindra

namespace zindra {

// A copy of the scene's ring template around `boss`, at `offset` from it; null when the
// scene has no ring template.
ProtectBossRing* SpawnProtectRing(engine::GameObject& boss, engine::Vec3 offset);

}  // namespace zindra
