#pragma once

#include "engine/scene/component.h"

namespace zindra {

// A touch spot: pressing it moves the cannon onto the spot (keeping the cannon's depth)
// and makes the shooter aim by turning, whatever the level configured.
class OnDetectCircle : public engine::Component {
 public:
  void OnPointerDown() override;
};

}  // namespace zindra
