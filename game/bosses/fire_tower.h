#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace zindra {

// The ice tower, a level prop: every four seconds it throws an ice shot (the holder's
// IceCoverFire, tagged "IceFire") in a random direction; a rolling ball the shot touches
// gets an ice cover and uses the shot up; a shot that meets no ball is removed where its
// flight ends, off the board.
class FireTower : public engine::Component {
 public:
  // The firing period; fireInterval is not read.
  static constexpr float FIRE_PERIOD = 4;
  // Shots fly toward the point this far from the world origin along the chosen direction.
  static constexpr float SHOT_REACH = 10;

  // The muzzle, and the point it faces.
  engine::Ref<engine::GameObject> fireTr;
  float fireSpeed = 8;
  float fireInterval = 3;
  engine::Ref<engine::GameObject> directionPoint;

  void FireIce();

  void Start() override;
};

// The direction of a shot: from `muzzle` toward `facing`, turned by `degrees` about z, unit
// length (zero when the two points coincide).
engine::Vec3 IceShotDirection(engine::Vec3 muzzle, engine::Vec3 facing, float degrees);

}  // namespace zindra
