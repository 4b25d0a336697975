#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace zindra {

// Pins an object, on its first frame, at distances (world units) from the edges of the
// play area; only the coordinates of the edges it is pinned to change.
class MarginObject : public engine::Component {
 public:
  bool isMarginLeft = false, isMarginRight = false, isMarginTop = false, isMarginBottom = false;
  float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;

  void Start() override;
};

// Keeps an object's world x and y inside a box after everything else has moved it.
class LimitPosition : public engine::Component {
 public:
  engine::Vec2 maxXAndY{};
  engine::Vec2 minXAndY{};

  void LateUpdate() override;
};

}  // namespace zindra
