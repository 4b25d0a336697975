#pragma once

#include <cstddef>

#include "engine/core/math.h"

namespace zindra::rain_bomb {

inline constexpr int kBombs = 5;
// The least game time between two bombs of one rain.
inline constexpr float kGap = 0.6f;
inline constexpr float kFallTime = 0.7f;
// Where a bomb starts, from its target: up and to the left, toward the viewer.
inline constexpr engine::Vec3 kDropFrom{-3, 8, -4};
// A rain needs at least this many visible balls to drop a bomb.
inline constexpr size_t kLeastTargets = 2;

// Which of `count` target positions (at least kLeastTargets, listed from the chain fronts
// back) the next bomb aims at: six times in ten, with six or more, the fifth or sixth
// ball, a little behind the front where a bomb does the most good; otherwise any but the
// last, and the first of exactly two.
size_t TargetIndex(size_t count);

}  // namespace zindra::rain_bomb
