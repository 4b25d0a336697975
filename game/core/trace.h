#pragma once

#include "game/core/sphere.h"

namespace zindra {

// The marker that runs a path once at level start, at its template speed, and leaves at the
// hole without counting as a lost ball. It is in no chain's list, so it drives itself.
class Trace : public Sphere {
 public:
  void Update() override;
};

}  // namespace zindra
