#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/bosses/patrol_stops.h"

namespace zindra {

class TravellingBoss;

// Carries a travelling boss along its stops: it heads for startPos first at its template
// speed, and from then on at speed 1 from stop to stop. At each stop it has the boss fire,
// rests a time drawn from [minDelay, maxDelay] and half a second more, and moves on. It
// keeps patrolling after the boss is beaten, until the boss's object is removed.
class BossMover : public engine::Component, public PatrolStops {
 public:
  // After the rest, before moving on.
  static constexpr float kReloadDelay = 0.5f;
  // From the first stop on.
  static constexpr float kPatrolSpeed = 1;

  float maxDelay = 4;
  float minDelay = 2;
  float speed = 1;
  // The speed it had when it last stopped.
  float originalSpeed = 0;
  engine::Ref<engine::GameObject> startPos;
  engine::Vec3 nextPos;
  bool canmove = false;

  void Start() override;
  void Update() override;

 protected:
  // The boss this mover carries, if it is still there.
  virtual TravellingBoss* Driven() const = 0;

 private:
  void Stop(engine::Vec3 next);
  // The stop: fire, rest, then Reload.
  engine::Routine TurnLeft();
  void Reload() { canmove = true; }
};

}  // namespace zindra
