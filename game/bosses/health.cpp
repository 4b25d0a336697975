/*
 * Copies the boss's state into the display by polling: Start settles which boss and number text to
 * use, and Update reads the boss again each frame. With no boss bound, the display stays as it is.
 */
#include "game/bosses/health.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "game/bosses/boss_a1.h"

namespace zindra {

void Health::Start() {
  if (!HealthValue) HealthValue = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
  if (!bossA1) bossA1 = gameObject().GetComponentInParent<BossA1>();
  if (!bossA1) bossA1 = engine::Engine::Get().scene().FindObjectOfType<BossA1>();
}

void Health::Update() {
  const BossA1* boss = bossA1.get();
  if (!boss) return;
  // A beaten boss (or one gone for now) shows no health: its defeat reads on its own.
  for (engine::Transform* part : transform().children())
    if (part->gameObject().activeSelf() == boss->isDead) part->gameObject().SetActive(!boss->isDead);
  if (HealthValue) HealthValue->text = std::to_string(boss->GetHealth());
  if (engine::SpriteRenderer* heart = health.get()) {
    // The checks run in rising order, so when several stage flags are set the last one's picture
    // stays.
    if (boss->HealthTwoSkin) heart->sprite = healthTwoSkin;
    if (boss->HealthThreeSkin) heart->sprite = healthThreeSkin;
    if (boss->HealthFourSkin) heart->sprite = healthFourSkin;
  }
  if (bar) {
    // With 3 of 12 hits left the share is 0.25; a full health of 0 gives an empty bar instead of a
    // division by zero.
    const float share = boss->health > 0 ? static_cast<float>(boss->GetHealth()) / static_cast<float>(boss->health) : 0;
    bar->transform().SetLocalScale({std::clamp(share, 0.0f, 1.0f), 1, 1});
  }
}

}  // namespace zindra
