/*
 * A running clock picks the sprite and shapes the pulse; Start must run before Update, since it
 * captures the scale each pulse multiplies.
 */
#include "game/art/flipbook.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zindra {

void Flipbook::Start() {
  clock_ = startOffset;
  baseScale_ = transform().localScale();
}

void Flipbook::Update() {
  clock_ += engine::Time::deltaTime;
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  float cycle = 0;
  for (const Frame& f : frames) cycle += f.seconds;
  if (cycle > 0) {
    // With frames of 2.6 and 0.13 seconds, a clock of 5.4 wraps to 2.67; taking off 2.6 leaves
    // 0.07, so the second frame shows.
    float at = std::fmod(clock_, cycle);
    for (const Frame& f : frames) {
      if (at < f.seconds) {
        renderer->sprite = f.sprite;
        break;
      }
      at -= f.seconds;
    }
  }
  if (pulseAmount > 0) {
    // Two unrelated waves, so the flicker never looks like a plain throb.
    float phase = clock_ * pulseRate * 2 * engine::Mathf::PI;
    float wobble = 0.6f * std::sin(phase) + 0.4f * std::sin(phase * 2.73f + 1.3f);
    transform().SetLocalScale(baseScale_ * (1 + pulseAmount * wobble));
    renderer->color.a = 1 - pulseAmount * 0.5f * (1 - wobble);
  }
}

}  // namespace zindra
