#pragma once

#include "engine/core/math.h"

namespace zindra {

// The flights of taken pick-ups to the ruby balance, on the level controller's flight of
// pictures. Nothing flies without a level controller.
namespace PickUpFlights {

inline constexpr float kSpeed = 7.0f;

// Seconds from `from` to `to` at the flights' speed: when the first picture lands.
float ArrivalSeconds(engine::Vec3 from, engine::Vec3 to);
// A few coins from `from` to MonoUtils::coinMoveTarget; the seconds until they land (0
// when nothing flies).
float FlyCoins(engine::Vec3 from);
// A few gems from `from` to `to`.
void FlyGems(engine::Vec3 from, engine::Vec3 to);

}  // namespace PickUpFlights

}  // namespace zindra
