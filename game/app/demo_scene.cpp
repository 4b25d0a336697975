#include "game/app/demo_scene.h"

#include "engine/engine.h"

namespace zindra {

void RegisterDemoScene(engine::Engine& engine) {
  engine.RegisterScene(0, "Demo", [](engine::Scene& scene) { scene.CreateObject("Demo"); });
}

}  // namespace zindra
