#pragma once

#include "game/core/level_config.h"

// The level's standing and travelling bosses and its patrol props, made from the holder's
// templates with the level's numbers in them.

namespace zindra {

// The thrower and the fire turret, at the level's start.
void SpawnBoss1(const Attacks& a);
void SpawnBoss3(const Attacks& a);
// The tiki and the clockwork owl with their movers, coming down onto their middle stop.
void SpawnBoss1plus(const Attacks& a);
void SpawnBoss10(const Attacks& a);
// Every prop of the level's "movers" list, on its first stop.
void SpawnMovers(const Attacks& a);

}  // namespace zindra
