#pragma once

#include "game/core/level_config.h"

namespace engine {
class Collider;
}

namespace zindra {

class Sphere;

// What boss projectiles do to the balls they touch, shared by the armed projectile and the
// pooled one.
namespace bullet_effects {

// The ball behind `other` when it is one rolling in a chain (tagged "Sphere", Moving, not a
// pusher or the trace marker); null for anything else, a flying, joining or exploding ball
// included.
Sphere* RollingBall(engine::Collider& other);

// Applies `type` to `ball`: a random normal colour at once, a colour change by itself at the
// level's rate (once per ball, with its marker) or an ice cover. None does nothing.
void Apply(Sphere& ball, NEW_BULLET_TYPE type);

}  // namespace bullet_effects
}  // namespace zindra
