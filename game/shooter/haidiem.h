#pragma once

#include "engine/scene/component.h"

namespace zindra {

// A two-point spot: pressing it moves the cannon onto the spot (keeping the cannon's
// depth) and makes it aim by turning; no shot fires until the press is released, so the
// press that moves the cannon never fires it as well.
class haidiem : public engine::Component {
 public:
  void OnPointerDown() override;
  void OnPointerUp() override;
};

}  // namespace zindra
