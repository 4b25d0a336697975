#include "engine/core/math.h"

namespace engine {

// Critically damped spring (the classic game-programming smoothing step): reaches the
// target in about smoothTime without overshooting it.
Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  Vec3 output = target + (change + temp) * exp;
  // Never pass the target.
  if (Dot(target - current, output - target) > 0) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}

}  // namespace engine
