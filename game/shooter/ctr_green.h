#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace zindra {

// The cat beside the cannon, the player's companion. It sits by the cannon wherever the
// cannon goes, on the side away from the next ball; the shooter makes it play "Hurt" while
// the cannon is stunned and "idle" after.
class Ctr_Green : public engine::Component {
 public:
  static inline Ctr_Green* instance = nullptr;

  // From the cannon's centre, on the side away from the next ball (x mirrored there).
  engine::Vec3 offset{-1.05f, -0.5f, -0.05f};

  // Plays `nameAnimation` on `obj` with "idle" queued after, unless it plays already.
  static void AnimationHit(engine::GameObject& obj, const std::string& nameAnimation, bool loop);
  void MeoRun(const std::string& KieuCd, bool loop);
  // The level is won: the cat leaves a second later.
  void AnMeo_Win();

  void Awake() override { instance = this; }
  void LateUpdate() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace zindra
