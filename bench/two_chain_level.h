#pragma once

// A level of two long chains for the chain-frame benchmarks: the chains come in fast, then
// roll on at a playing speed so they are still far from the holes while frames are measured.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "game/art/game_templates.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"

namespace zindra::bench {

// A path that winds back and forth in rows 40 units wide, about 280 units long, starting at
// height `top`.
inline std::string WindingPath(float top) {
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

// Two such paths, at heights 20 and -20, with `balls` balls each; `extra` holds more
// top-level fields ("\"newBoss\": \"...\", ").
inline std::string LevelWithTwoChains(int balls, std::string_view extra = "") {
  std::string wave;
  for (int i = 0; i < balls - 1; ++i) wave += std::to_string(1 + (i / 2) % 5) + " ";
  return "{" + std::string(extra) + R"("numPaths": 2, "speed": 4, "paths": [)" + WindingPath(20) + ", " +
         WindingPath(-20) + R"(], "attacks": [{"listBalls": ")" + wave + R"("}]})";
}

// Starts the level in `engine`, waits for both chains to fill and slows them to a playing
// speed. Null (and the benchmark skipped) when that fails.
inline MainController* StartTwoChains(engine::Engine& engine, benchmark::State& state, int balls,
                                      std::string_view extra = "") {
  GameState::Reset();
  SphereController::ResetStaticsForTests();
  CreateMonoUtils(engine.scene());
  LevelLoadResult level = LoadLevelText(LevelWithTwoChains(balls, extra), "bench", RegisteredTemplates());
  if (!level.ok()) {
    state.SkipWithError("the bench level does not load");
    return nullptr;
  }
  MainController& main = StartChainLevel(engine.scene(), std::make_shared<const Attacks>(std::move(*level.attacks)));
  bool filled = false;
  for (int frame = 0; frame < 60 * 90 && !filled; ++frame) {
    engine.Iterate(engine::Engine::kHeadlessFrame);
    filled = true;
    for (const auto& chain : main.sphereControllers) filled = filled && chain->completeSpawning;
  }
  if (!filled || main.GetTotalBalls() < 2 * balls) {
    state.SkipWithError("the chains did not fill");
    return nullptr;
  }
  for (const auto& chain : main.sphereControllers) {
    chain->defaultSpeed = 0.5f;
    for (const auto& ball : chain->spheres)
      if (ball->IsHeader()) {
        ball->speed = 0.5f;
        ball->OnHeadChanged();
      }
  }
  return &main;
}

}  // namespace zindra::bench
