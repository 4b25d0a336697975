#pragma once

#include <vector>

#include "game/core/level_loader_fields.h"
#include "game/core/level_movers.h"

namespace zindra {

// The level's "movers" list: [{"kind": "MovingEme", "stops": [[x, y], ...], "speed": s,
// "Flix_Pos2": b}, ...], each with two or three stops.
void ReadMovers(JsonFields& f, std::vector<LevelMover>& movers);

// The stops the travelling bosses that are switched on patrol must all be written: a
// missing one would put the boss at the world origin.
void RequireBossStops(JsonFields& f, bool boss1plus, bool boss10);

}  // namespace zindra
