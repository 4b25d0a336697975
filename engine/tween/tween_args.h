#pragma once

#include <functional>
#include <string>

#include "engine/tween/easing.h"

namespace engine {

// How a tween carries on once it reaches its end.
enum class LoopType {
  none,      // once: stops at the end and calls onComplete
  loop,      // jumps back to the start and runs again, endlessly
  pingPong,  // runs back to the start, then forward again, endlessly
};

// Settings of one tween. Declaration order matters for designated initializers:
//   Tween::MoveTo(ball, target, {.speed = 4, .easeType = EaseType::linear, .onComplete = done});
struct TweenArgs {
  // Units (or units of value) per second. More than zero: the duration is the size of the
  // change divided by the speed (path length for a path). Otherwise `time` is used.
  float speed = 0;
  float time = 1;
  // Seconds of game time before the tween starts. The start value (position, scale) is
  // read when the delay is over, not when the tween is requested.
  float delay = 0;
  EaseType easeType = EaseType::easeOutSine;
  LoopType loopType = LoopType::none;
  // Positions are in the parent's space (local position) instead of world space.
  bool isLocal = false;
  // Turns the object about z so its local x axis points along the direction of travel.
  bool orientToPath = false;
  // Called once when the delay is over and the tween begins.
  std::function<void()> onStart{};
  // Called once when a once-tween reaches its end; never for a looping tween, nor for a
  // tween that is stopped, replaced or whose object dies.
  std::function<void()> onComplete{};
  // For StopByName; a named value tween also replaces a running one of the same name.
  std::string name{};
};

}  // namespace engine
