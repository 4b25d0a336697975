#pragma once

namespace engine {

// Runs every tween. (Filled in by the tween module.)
class TweenSystem {
 public:
  void Update(float deltaTime);
  void Clear();
};

}  // namespace engine
