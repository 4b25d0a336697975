#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/level_config.h"

namespace zindra {

// The cannon's ball holder: places the cannon for the level and loads special balls.
class BallShooter : public engine::Component {
 public:
  using Type = ShooterType;

  static inline BallShooter* instance = nullptr;

  std::shared_ptr<const Attacks> attacks;
  Type type = Type::Rotate;
  // Unit vector of the last aim; loaded and flying balls spin by it.
  engine::Vec3 currentDirection{0, 1, 0};

  // Each chain controller calls both on its first frame.
  void SetUp(std::shared_ptr<const Attacks> level);
  void DeCanons(std::shared_ptr<const Attacks> level);
  // The loaded ball becomes a bomb.
  void CreateBomb();
  // Drops loaded balls whose colour no chain holds any more.
  void UpdateBalls();

  void Awake() override;
  void OnDestroy() override;

 private:
  // The cannon is the shooter's parent; a shooter standing alone is its own cannon.
  engine::Transform& Cannon() const;
};

}  // namespace zindra
