// One frame of a headless run in the middle of a level played by the bot, as
// `zindra --headless --level N --bot` steps it: no renderer, so only the frame loop (the
// chains, physics, the bot's search, the interface's layout and hit tests, timed work).

#include <benchmark/benchmark.h>

#include "bench/mid_level.h"

namespace {

using namespace zindra;

void BM_HeadlessFrameMidLevel(benchmark::State& state) {
  MidLevelRun run(static_cast<int>(state.range(0)), /*draw=*/false);
  const MainController* level = run.Playing();
  if (!level) {
    state.SkipWithError("the level is not being played after the warm-up");
    return;
  }
  for (auto _ : state) run.platform.Iterate();
  state.counters["balls"] = level->GetTotalBalls();
}
// A level's worth of frames at most, so the level is still running when they end.
BENCHMARK(BM_HeadlessFrameMidLevel)->Arg(1)->Arg(4)->Arg(9)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
