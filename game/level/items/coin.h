#pragma once

#include "engine/scene/component.h"

namespace zindra {

// A picture in a flight of coins or gems; it is gone when its movement ends.
class Coin : public engine::Component {
 public:
  void OnMoveComplete();
};

}  // namespace zindra
