#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/bosses/patrol_stops.h"

namespace engine {
class SkeletonAnimation;
}

namespace zindra {

// A level prop that patrols its stops without resting: toward startPos first, then from
// stop to stop at its speed.
class Patrol : public engine::Component, public PatrolStops {
 public:
  float speed = 1;
  engine::Ref<engine::GameObject> startPos;
  engine::Vec3 nextPos;

  void Start() override;
  void Update() override;

 protected:
  // It is on stop `at` and turns toward the next.
  virtual void Leaving(Stop) {}
};

// A floating platform drifting between its stops.
class MovingPlatform : public Patrol {};

// A garden creature walking its stops, its skeleton mirrored to face its way: facing right
// leaving pos1, left leaving pos3 (or pos2 of a two-stop walk); leaving pos2 of a three-stop
// walk it turns left only when Flix_Pos2, otherwise it keeps its facing.
class MovingEme : public Patrol {
 public:
  bool Flix_Pos2 = false;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

 protected:
  void Leaving(Stop at) override;
};

}  // namespace zindra
