#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_args.h"

namespace zindra {

// Swings the cannon: the mover's own object travels once to pointA, and the scene's
// "Cannon" moves back and forth between where it stood and pointB, upright, at
// tweenArgs.speed. The requests are repeated every other frame; the tweens ignore a
// request identical to the one running.
class MoveCanon : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pointA, pointB;
  // speed, loopType and easeType are used.
  engine::TweenArgs tweenArgs;
  engine::Ref<engine::GameObject> hand;
  int currentIndex = 0;

  void Update() override;

 private:
  void OnMoveToPointComplete();
  void SwingCannon();
};

}  // namespace zindra
