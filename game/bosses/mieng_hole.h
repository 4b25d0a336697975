#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace zindra {

// The mouth at a hole: from ten seconds into the level it opens ("Open") while the lead
// ball is within kOpenDistance of the hole and closes ("Idle") when the ball is pushed back.
class MiengHole : public engine::Component {
 public:
  static constexpr float kFirstLook = 10;
  static constexpr float kLookEvery = 0.3f;
  static constexpr float kOpenDistance = 5;

  // Plays `nameAnimation` on `obj` with "Idle" queued after, unless it plays already.
  static void AnimationHit(engine::GameObject& obj, const std::string& nameAnimation, bool loop);
  void MiengHo(const std::string& KieuCd, bool loop);
  // The level is won: the mouth goes a second later.
  void AnMeo_Win();
  void IUpdateSmokeHole();

  void Start() override;
};

}  // namespace zindra
