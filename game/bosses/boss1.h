#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/core/ball_types.h"

namespace engine {
class Animator;
}

namespace zindra {

// The thrower: every fireInterval seconds, once the board is quiet, it winds up (animator
// trigger "fire") and half a second later throws a ball of ballType down into the field,
// turned up to 60 degrees to either side. The ball flies as a shot does and joins the chain
// it meets. It has no health and stays for the whole level.
class Boss1 : public engine::Component {
 public:
  // From the wind-up to the ball leaving its hand.
  static constexpr float kWindUp = 0.5f;
  // How often a busy board is looked at again once the interval is over.
  static constexpr float kQuietPoll = 0.02f;
  // Throws leave straight down turned by a whole number of degrees in [-60, 60).
  static constexpr int kWidestTurn = 60;

  // Where thrown balls start.
  engine::Ref<engine::GameObject> fireTr;
  BallType ballType = BallType::Hidden;
  float fireInterval = 8;

  // The wind-up, and the throw kWindUp later. The board is not looked at again before the
  // throw, so it can leave while a shot flies.
  void Fire();

  void Start() override;

 private:
  engine::Routine ThrowRoutine();
  void Throw();

  engine::Ref<engine::Animator> anim_;
};

}  // namespace zindra
