#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace zindra {

// The frame a level is played in: the fitted camera, the backdrop for the level, bars
// over the bands beside the board on squat screens, the level bar with the level, the
// score and the pause button (the way back to the map is in the pause menu), the booster
// buttons, the hint panels, the board's template holder and the dialog layer; then the
// current level is read from `levelsDir` and its chains are started. A level that cannot
// be read is reported to the player, who goes back to the map.
void BuildGameScene(engine::Scene& scene, const std::filesystem::path& levelsDir);

}  // namespace zindra
