// One whole frame of the game scene in the middle of a two-path level, as a player sees
// it: both chains, the bot's taps, the interface with its hit tests, the compliments and
// effects, and the drawing up to the device (the counting null one, so only the CPU side
// of the drawing is measured).

#include <benchmark/benchmark.h>

#include "bench/mid_level.h"

namespace {

using namespace zindra;

// The first level with two paths.
constexpr int kLevel = 6;

void BM_GameSceneFrameMidLevel(benchmark::State& state) {
  MidLevelRun run(kLevel, /*draw=*/true);
  const MainController* level = run.Playing();
  if (!level) {
    state.SkipWithError("the level is not being played after the warm-up");
    return;
  }
  for (auto _ : state) run.platform.Iterate();
  state.counters["balls"] = level->GetTotalBalls();
  state.counters["draw_calls"] = run.platform.renderer()->stats().drawCalls;
  state.counters["quads"] = run.platform.renderer()->stats().quads;
}
// A level's worth of frames at most, so the level is still running when they end.
BENCHMARK(BM_GameSceneFrameMidLevel)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
