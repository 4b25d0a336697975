#pragma once

#include <string>
#include <vector>

#include "game/core/level_loader.h"
#include "game/core/level_loader_fields.h"
#include "game/core/level_props.h"

namespace zindra {

// Reads a level's "props" list: each prop's kind and position (both required) and the
// fields of its kind. A field that belongs to another kind is an error naming the kind
// and the fields it takes.
void ReadProps(JsonFields& f, std::vector<LevelProp>& props);

// What no single field of a prop can tell: a falling shot that never comes down, a spot
// the player cannot reach.
std::vector<LevelError> CheckProps(const std::vector<LevelProp>& props, const std::string& file);

}  // namespace zindra
