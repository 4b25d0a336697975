#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace zindra {

// What a locked stone on the map answers to a tap: a short sideways shake and a line
// that tells the player which level opens the way.
namespace LockedStone {
inline constexpr float kShakeSeconds = 0.4f;
// The farthest the stone swings out, in design pixels; the swings die away from there.
inline constexpr float kShakeReach = 12;

// The line for the locked stone of `level` while `unlocked` is the highest open level.
// It always names the unlocked level first, since winning that is the next step, and
// for a stone further up runs on to the level just below it.
std::string Message(int level, int unlocked);

// Shakes the stone about `rest`. The shake is an offset from `rest` and a new one takes
// over a running one, so taps in quick succession never leave the stone off its place.
void Shake(engine::RectTransform& stone, engine::Vec2 rest);
}  // namespace LockedStone

}  // namespace zindra
