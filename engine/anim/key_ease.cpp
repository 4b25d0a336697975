/*
 * Turns linear progress through a segment into eased progress with one closed formula per curve,
 * each giving 0 at 0 and 1 at 1.
 */
#include "engine/anim/key_ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {
// The usual overshoot amount of the back curves (about 10%).
constexpr float kBack = 1.70158f;
}  // namespace

float ApplyKeyEase(KeyEase ease, float u) {
  u = Mathf::Clamp01(u);
  switch (ease) {
    case KeyEase::Linear:
      return u;
    case KeyEase::Step:
      return u >= 1.0f ? 1.0f : 0.0f;
    case KeyEase::InSine:
      return 1.0f - std::cos(u * Mathf::PI / 2.0f);
    case KeyEase::OutSine:
      return std::sin(u * Mathf::PI / 2.0f);
    case KeyEase::InOutSine:
      return 0.5f * (1.0f - std::cos(u * Mathf::PI));
    case KeyEase::InBack:
      return u * u * ((kBack + 1.0f) * u - kBack);
    case KeyEase::OutBack: {
      float v = u - 1.0f;
      // InBack turned about its middle: at u = 0.5 this gives about 1.088 where InBack gives about
      // -0.088.
      return 1.0f + v * v * ((kBack + 1.0f) * v + kBack);
    }
  }
  return u;
}

}  // namespace engine
