#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/app/demo_scene.h"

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

std::string RunZindra(const std::string& args) {
  std::string command = std::string(ZINDRA_ZINDRA_EXE) + " " + args + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  return out;
}

TEST(Determinism, HeadlessRunPrintsTheSameLineForTheSameSeed) {
  std::string line = RunZindra("--headless --frames 600 --seed 1");
  EXPECT_EQ(line.rfind("{\"frames\":600,\"sim_seconds\":10.0,", 0), 0u) << line;
  EXPECT_EQ(line, RunZindra("--headless --frames 600 --seed 1"));
}

}  // namespace
}  // namespace zindra
