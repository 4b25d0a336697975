#pragma once

#include <functional>
#include <optional>
#include <span>

#include "game/core/level_config.h"
#include "game/level/guide.h"

namespace zindra {

// The hints that explain a ball kind, prop or cannon, in the order a level start weighs
// them: roughly the order the campaign brings them in, with what changes the controls
// (the stepping stones) ahead of what only helps.
std::span<const Guide::Type> KindHintOrder();

// Whether the level holds what the hint explains: a wave that spawns such balls, a prop
// of that kind, the sliding cannon. Bosses and what they fire are left out; their banner
// explains them.
bool LevelHolds(const Attacks& level, Guide::Type hint);

// The hint a level start opens for the level's content: the first, in KindHintOrder, of
// the things the level holds whose hint is not done yet; none when all are done.
std::optional<Guide::Type> NewKindHint(const Attacks& level, const std::function<bool(Guide::Type)>& isDone);

}  // namespace zindra
