#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace zindra {

// The level map: one stone per level file in `levelsDir` along a winding trail over the
// painted landscape, scrolled to the unlocked level; the ruby balance that opens the
// shop, the button of the daily-prize calendar, and the rate, feedback and more-games
// buttons. The back key returns to the start screen.
void BuildMapScene(engine::Scene& scene, const std::filesystem::path& levelsDir);

}  // namespace zindra
