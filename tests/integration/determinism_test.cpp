#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "game/app/demo_scene.h"
#include "tests/integration/zindra_process.h"

namespace zindra {
namespace {

uint64_t RunDemo(uint64_t seed, int frames) {
  engine::Engine::Config config;
  config.seed = seed;
  engine::Engine e(config);
  RegisterDemoScene(e);
  e.LoadSceneImmediately(0);
  for (int i = 0; i < frames; ++i) e.Iterate(engine::Engine::kHeadlessFrame);
  return DemoStateHash(e.scene());
}

TEST(Determinism, DemoStateHashIsPinnedForASeed) {
  const uint64_t first = RunDemo(1, 600);
  EXPECT_EQ(first, RunDemo(1, 600)) << "same seed, same state";
  EXPECT_NE(first, RunDemo(2, 600)) << "the seed matters";
  // Pinned: a change here means the simulation changed. If that was intended, update it.
  EXPECT_EQ(first, 8980492266365090241ull) << "pinned hash";
}

TEST(Determinism, HeadlessRunPrintsTheSameLineForTheSameSeed) {
  // Each run has fresh settings of its own, as on a new machine.
  std::string line = testing::RunZindra("--headless --frames 600 --seed 1").out;
  EXPECT_EQ(line.rfind("{\"frames\":600,\"sim_seconds\":10.0,", 0), 0u) << line;
  EXPECT_EQ(line, testing::RunZindra("--headless --frames 600 --seed 1").out);
}

}  // namespace
}  // namespace zindra
