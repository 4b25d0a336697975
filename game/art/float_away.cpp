/*
 * Ages its object each frame, lifts it, and gives text and sprite one shared alpha.
 */
#include "game/art/float_away.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/time/time.h"

namespace zindra {

void FloatAway::Update() {
  float dt = engine::Time::deltaTime;
  age_ += dt;
  transform().Translate({0, riseSpeed * dt, 0});
  // With the defaults, alpha holds at 1 until age 0.7, is 0.5 at 0.95 and 0 at 1.2.
  float alpha = fadeSeconds > 0 ? std::clamp((seconds - age_) / fadeSeconds, 0.0f, 1.0f) : 1.0f;
  if (auto* text = GetComponent<engine::TextRenderer>()) text->color.a = alpha;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
  if (age_ >= seconds) engine::Destroy(gameObject());
}

}  // namespace zindra
