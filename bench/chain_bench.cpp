// One frame of a level with two long chains: every ball driven front to back, the chain
// controllers' checks, and the trigger contacts between the touching balls.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/art/game_templates.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"

namespace {

using namespace zindra;

// A path that winds back and forth in rows 40 units wide, about 280 units long, starting at
// height `top`.
std::string WindingPath(float top) {
  std::string nodes;
  for (int row = 0; row < 7; ++row) {
    const float y = top - 2.0f * static_cast<float>(row);
    const bool rightward = row % 2 == 0;
    for (float x : {rightward ? -20.0f : 20.0f, rightward ? 20.0f : -20.0f}) {
      if (!nodes.empty()) nodes += ", ";
      nodes += "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
    }
  }
  return R"({"nodes": [)" + nodes + "]}";
}

std::string LevelWithTwoChains(int balls) {
  std::string wave;
  for (int i = 0; i < balls - 1; ++i) wave += std::to_string(1 + (i / 2) % 5) + " ";
  return R"({"numPaths": 2, "speed": 4, "paths": [)" + WindingPath(20) + ", " + WindingPath(-20) +
         R"(], "attacks": [{"listBalls": ")" + wave + R"("}]})";
}

void BM_ChainFrameTwoPaths(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  engine::Engine engine;
  GameState::Reset();
  SphereController::ResetStaticsForTests();
  CreateMonoUtils(engine.scene());
  LevelLoadResult level = LoadLevelText(LevelWithTwoChains(balls), "bench", RegisteredTemplates());
  if (!level.ok()) {
    state.SkipWithError("the bench level does not load");
    return;
  }
  MainController& main = StartChainLevel(engine.scene(), std::make_shared<const Attacks>(std::move(*level.attacks)));
  // The chains come in fast; once both are in, they roll on at a playing speed, so they are
  // still far from the holes when the measured frames end.
  bool filled = false;
  for (int frame = 0; frame < 60 * 90 && !filled; ++frame) {
    engine.Iterate(engine::Engine::kHeadlessFrame);
    filled = true;
    for (const auto& chain : main.sphereControllers) filled = filled && chain->completeSpawning;
  }
  if (!filled || main.GetTotalBalls() < 2 * balls) {
    state.SkipWithError("the chains did not fill");
    return;
  }
  for (const auto& chain : main.sphereControllers) {
    chain->defaultSpeed = 0.5f;
    for (const auto& ball : chain->spheres)
      if (ball->IsHeader()) {
        ball->speed = 0.5f;
        ball->OnHeadChanged();
      }
  }
  for (auto _ : state) engine.Iterate(engine::Engine::kHeadlessFrame);
  state.counters["balls"] = main.GetTotalBalls();
  state.counters["lost"] = main.numBallFallHoles;
}
BENCHMARK(BM_ChainFrameTwoPaths)->Arg(150)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
