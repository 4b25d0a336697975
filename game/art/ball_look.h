#pragma once

#include "engine/render/sprite.h"

namespace zindra {

// What a ball looks like: the shaded body in its colour and the embossed symbol that
// rolls over it. The holder's per-colour "materials" are these, so a ball changes
// colour in place by taking another look (ApplyBallLook in game/art/ball_renderer.h).
struct BallLook {
  engine::Sprite body;
  // Empty for kinds without a mark.
  engine::Sprite symbol;
};

}  // namespace zindra
