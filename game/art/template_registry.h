#pragma once

#include <string>

#include "engine/scene/templates.h"

namespace zindra {

// Registers one of the game's templates and remembers its name for GameTemplateNames.
void RegisterGameTemplate(const std::string& name, engine::Templates::Builder builder);

}  // namespace zindra
