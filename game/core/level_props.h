#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

// The small active pieces a level places on its field (the "props" list of a level file,
// docs/levels.md): flowers that fire bomb-giving shots, spots that move the cannon,
// obstacles that come and go, a mouth at the hole, a shell with a pearl.

namespace zindra {

inline constexpr std::size_t kMaxLevelProps = 20;

enum class PropKind : int32_t { Flower, TwoPointSpot, TimedObstacle, HoleMouth, Pearl };

// What a flower fires: shots that fall to a stop line, or shots that home on a point.
enum class FlowerShotKind : int32_t { Falling, Homing };

struct LevelProp {
  PropKind kind = PropKind::Flower;
  engine::Vec3 position;

  // Flower.
  FlowerShotKind shot = FlowerShotKind::Falling;
  float delayBeforeFiring = 3;
  float shotLifetime = 12;
  // Falling shots: the stop line's world y, and their x and y velocity.
  float dixuong = 0;
  engine::Vec3 velocity{0, -1.5f, 0};
  // Homing shots: their speed and where they go.
  float speed = 2;
  engine::Vec3 target;

  // Timed obstacle: seconds hidden, then seconds shown.
  int a = 3;
  int b = 3;

  // Pearl shell: seconds shut, then seconds open; 0 keeps it still.
  float closedSeconds = 0;
  float openSeconds = 0;
};

// The kind's name in a level file ("flower", "twoPointSpot", ...).
const char* PropKindName(PropKind kind);

}  // namespace zindra
