/*
 * Runs the whole banner from one clock, age_: 0.35 seconds of pop, 2.4 of hold and 0.6 of fade,
 * after which the object is destroyed at about 3.35 seconds. Start records the full scale and the
 * alpha of each renderer, and Update scales those recorded values rather than the current ones, so
 * nothing builds up from frame to frame.
 */
#include "game/level/boss_banner.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zindra {

namespace {

// Each renderer of the banner's tree with its own alpha, to fade from.
template <class Renderer>
void Collect(engine::Transform& t, std::vector<std::pair<engine::Ref<Renderer>, float>>& out) {
  if (auto* r = t.gameObject().GetComponent<Renderer>()) out.emplace_back(r, r->color.a);
  for (engine::Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

void BossBanner::Start() {
  scale_ = transform().localScale();
  Collect(transform(), pictures_);
  Collect(transform(), texts_);
  // Applies age 0 at once, so the banner starts small and invisible instead of at full size.
  Update();
}

void BossBanner::Update() {
  const float pop = std::clamp(age_ / kPopSeconds, 0.0f, 1.0f);
  // From small to a little past full size, settling back.
  const float grow = 0.4f + 0.6f * pop + 0.12f * std::sin(pop * engine::Mathf::PI);
  transform().SetLocalScale(scale_ * grow);
  // Negative until 2.75 seconds have passed, which keeps the alpha at full. At 3.05 seconds it is
  // 0.5, and so is the alpha.
  const float fading = (age_ - kPopSeconds - kHoldSeconds) / kFadeSeconds;
  // Doubling `pop` makes the banner opaque halfway through the pop.
  SetAlpha(std::clamp(std::min(pop * 2, 1 - fading), 0.0f, 1.0f));
  if (fading >= 1) engine::Destroy(gameObject());
  age_ += engine::Time::deltaTime;
}

void BossBanner::SetAlpha(float alpha) {
  for (auto& [picture, full] : pictures_)
    if (picture) picture->color.a = full * alpha;
  for (auto& [text, full] : texts_)
    if (text) text->color.a = full * alpha;
}

}  // namespace zindra
