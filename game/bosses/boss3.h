#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace zindra {

// The fire turret: every fireInterval seconds it sprays one fire shot (the holder's
// boss3Fire, tagged "Boss3Fire") into a 120 degree fan centred on directionPoint. A rolling
// ball the shot touches gains a protective cover layer. It has no health and stays for the
// whole level.
class Boss3 : public engine::Component {
 public:
  // Shots leave the facing turned by a whole number of degrees in [-60, 60).
  static constexpr int kWidestTurn = 60;
  // Shots fly toward the point this far from the world origin along the chosen direction.
  static constexpr float kShotReach = 10;

  // The muzzle, and the point it faces.
  engine::Ref<engine::GameObject> fireTr;
  float fireSpeed = 4;
  float fireInterval = 8;
  engine::Ref<engine::GameObject> directionPoint;

  void Fire();

  void Start() override;
};

}  // namespace zindra
