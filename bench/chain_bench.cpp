// One frame of a level with two long chains: every ball driven front to back, the chain
// controllers' checks, and the trigger contacts between the touching balls.

#include <benchmark/benchmark.h>

#include "bench/two_chain_level.h"
#include "engine/engine.h"
#include "game/level/main_controller.h"

namespace {

using namespace zindra;

void BM_ChainFrameTwoPaths(benchmark::State& state) {
  engine::Engine engine;
  MainController* main = bench::StartTwoChains(engine, state, static_cast<int>(state.range(0)));
  if (!main) return;
  for (auto _ : state) engine.Iterate(engine::Engine::kHeadlessFrame);
  state.counters["balls"] = main->GetTotalBalls();
  state.counters["lost"] = main->numBallFallHoles;
}
BENCHMARK(BM_ChainFrameTwoPaths)->Arg(150)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
