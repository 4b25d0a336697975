#pragma once

#include <vector>

#include "game/core/level_props.h"

namespace zindra {

// Puts the level's props on the field from the scene's templates (MonoUtils), each with
// its level values; nothing without a template holder.
void SpawnLevelProps(const std::vector<LevelProp>& props);

}  // namespace zindra
