#pragma once

namespace engine {
class Engine;
}

namespace zindra {

// A small scene that shows the engine working until the game's own scenes exist: balls
// rolling along a path, a trigger they pass through, and a routine that keeps time.
void RegisterDemoScene(engine::Engine& engine);

}  // namespace zindra
