#pragma once

#include <cstdint>

namespace zindra {

// How a configurable boss moves.
enum class AttackType : int32_t {
  // Walks its point list, resting movingIdle seconds at each point.
  AutoMove = 0,
  // Walks its point list without resting; after each shot it moves 2 s, then stands until
  // the next wind-up.
  HitAndRun = 1,
  // Slides sideways to stay above the shooter.
  FollowPlayer = 2,
  // Slides sideways to the shooter's mirror image (-x).
  FollowMirrorPlayer = 3,
};

}  // namespace zindra
