#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace zindra {

// A prop a level places to patrol its board: a creature walking its stops (MovingEme) or a
// floating platform drifting between them (MovingPlatform).
struct LevelMover {
  enum class Kind { MovingEme, MovingPlatform };
  // Two stops back and forth, or three in turn; it starts on the first.
  static constexpr size_t kMinStops = 2, kMaxStops = 3;
  // Props on one board.
  static constexpr size_t kMaxMovers = 6;
  // A slower one would seem to stand.
  static constexpr float kMinSpeed = 0.05f;

  Kind kind = Kind::MovingEme;
  std::vector<engine::Vec3> stops;
  // Its template's speed when absent.
  std::optional<float> speed;
  // A walking creature turns left leaving its second of three stops.
  bool Flix_Pos2 = false;
};

}  // namespace zindra
