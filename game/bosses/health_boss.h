#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace zindra {

// The health display of a boss whose health is a row of hearts (a HeartHealth named
// `hearts`, and `isDead`): the hits left as a number, and one picture per heart shrinking
// as its hits go. It binds once, on its first frame, to the boss it hangs on (the scene's
// boss of that class when it hangs on none); its parts hide while the boss is beaten.
template <class Boss>
class HealthBoss : public engine::Component {
 public:
  engine::Ref<engine::TextRenderer> HealthValue;
  engine::Ref<Boss> boss;
  // The filling of each heart, first heart first; scaled to what is left of it.
  std::vector<engine::Ref<engine::GameObject>> hearts;

  void Start() override {
    if (!HealthValue) HealthValue = gameObject().template GetComponentInChildren<engine::TextRenderer>(true);
    if (!boss) boss = gameObject().template GetComponentInParent<Boss>();
    if (!boss) boss = engine::Engine::Get().scene().template FindObjectOfType<Boss>();
  }

  void Update() override {
    const Boss* shown = boss.get();
    if (!shown) return;
    for (engine::Transform* part : transform().children())
      if (part->gameObject().activeSelf() == shown->isDead) part->gameObject().SetActive(!shown->isDead);
    if (HealthValue) HealthValue->text = std::to_string(shown->hearts.heartRemain);
    for (size_t i = 0; i < hearts.size(); ++i)
      if (hearts[i]) hearts[i]->transform().SetLocalScale(shown->hearts.HeartShare(static_cast<int>(i)));
  }
};

}  // namespace zindra
