#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace zindra {

// Drifts its object upward and fades its text or sprite out, then removes the object:
// the floating "+" of a bonus.
class FloatAway : public engine::Component {
 public:
  float riseSpeed = 0.7f;  // units per second
  float seconds = 1.2f;
  // The last part of the time over which it fades.
  float fadeSeconds = 0.5f;

  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace zindra
