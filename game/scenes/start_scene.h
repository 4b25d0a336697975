#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace zindra {

// The start scene: the splash painting with the game's name and a Play button that
// fades to the level map by name. The scene is also the home screen: its controller
// makes the services object and plays the home music, and the back key asks whether to
// quit. It fetches the remote configuration and the promotion list from `remoteRoot`
// (nothing when empty).
void BuildStartScene(engine::Scene& scene, const std::string& remoteRoot = "");

}  // namespace zindra
