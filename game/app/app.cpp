#include "game/app/app.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/app/command_line.h"
#include "game/app/demo_scene.h"
#include "game/app/run_summary.h"

namespace zindra {

namespace {

constexpr int kDefaultHeadlessFrames = 600;

int RunHeadless(const CommandLine& options) {
  engine::Engine::Config config;
  config.seed = options.seed;
  engine::Engine engine(config);
  RegisterDemoScene(engine);
  engine.LoadSceneImmediately(0);

  int frames = options.frames.value_or(kDefaultHeadlessFrames);
  RunSummary summary;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    engine.Iterate(engine::Engine::kHeadlessFrame);
    ++summary.frames;
  }
  summary.simSeconds = summary.frames * engine::Engine::kHeadlessFrame;
  engine.NotifyQuit();
  std::cout << ToJsonLine(summary) << std::endl;
  return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.errors.empty()) {
    for (auto& e : parsed.errors) std::cerr << "zindra: " << e << "\n";
    std::cerr << Usage();
    return 2;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::cout << Usage();
    return 0;
  }
  if (options.headless) return RunHeadless(options);
  std::cerr << "zindra: the desktop window is not built yet; run with --headless\n";
  return 2;
}

}  // namespace zindra
