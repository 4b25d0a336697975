#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace zindra {

class MonoUtils;

// Registers every template of the game (balls, covers, effects, shields, items, bosses,
// backgrounds) with engine::Templates. Calling it again registers the same builders again.
void RegisterGameTemplates();
// The names RegisterGameTemplates registers.
const std::vector<std::string>& GameTemplateNames();

// Registers the templates if needed and makes the scene's "MonoUtils" object with every
// field of the holder filled in, including its two flight targets. The holder is the
// scene's MonoUtils::instance from then on.
MonoUtils& CreateMonoUtils(engine::Scene& scene);

}  // namespace zindra
