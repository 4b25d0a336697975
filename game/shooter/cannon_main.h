#pragma once

#include "engine/scene/component.h"

namespace zindra {

// The cannon's hit zone: boss fire tagged "Boss2Fire" that touches it stuns the shooter.
class CannonMain : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace zindra
