#pragma once

#include <cstdint>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace zindra {

// A small scene that shows the engine working until the game's own scenes exist: balls
// rolling along a curved path (tweens), a gate they pass through (triggers) and a
// spawner that keeps time (a routine), all driven by the seeded engine random.
void RegisterDemoScene(engine::Engine& engine);

// A hash of everything that moves in the demo: positions, the gate's count, the number
// of balls. Same seed, same frames, same hash.
uint64_t DemoStateHash(const engine::Scene& scene);

}  // namespace zindra
