#include "game/app/app.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/frame_loop.h"
#include "game/app/command_line.h"
#include "game/app/game_run.h"
#include "game/art/game_templates.h"
#include "game/core/level_validator.h"

namespace zindra {

namespace {

int CheckLevels(const CommandLine& options) {
  // Level files name templates; the check knows them only once they are registered.
  RegisterGameTemplates();
  int errors = CheckLevelFolder(options.checkLevelsDir, std::cout);
  if (errors == 0) std::cout << "all level files in " << options.checkLevelsDir << " are valid\n";
  return errors == 0 ? 0 : 1;
}

int Run(const CommandLine& options) {
  // Shared by the frame loop's two steps, which in the browser outlive this call.
  auto run = std::make_shared<GameRun>(options);
  if (int failed = run->Open(); failed != 0) return failed;
  return engine::RunFrameLoop([run] { return run->Frame(); }, [run] { return run->Close(); });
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
  if (!options.checkLevelsDir.empty()) return CheckLevels(options);
  return Run(options);
}

}  // namespace zindra
