#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/net/web_client.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings_store.h"
#include "game/app/command_line.h"
#include "game/app/run_summary.h"
#include "game/core/level_loader.h"
#include "game/core/trace_writer.h"
#include "game/services/house_ad_network.h"

namespace zindra {

// One run of the game, from its first scene to its last frame, in the steps a frame loop
// drives: Open, then Frame once per frame until it returns false, then Close. The desktop
// calls them in a loop; the browser calls Frame from its animation frame, long after
// main() has returned, so a run keeps everything it needs itself.
class GameRun {
 public:
  explicit GameRun(CommandLine options);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Zero when the run is ready for its frames, else the exit code to end with.
  int Open();
  // One frame; false once the run is over.
  bool Frame();
  // Saves, reports and releases; returns the exit code. Safe to call twice.
  int Close();

 private:
  CommandLine options_;
  engine::Engine engine_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::unique_ptr<engine::WebClient> web_;
  std::unique_ptr<HouseAdNetwork> ads_;
  std::unique_ptr<engine::Platform> platform_;
  RunSummary summary_;
  std::vector<LevelError> unplayable_;
  std::ofstream traceFile_;
  std::unique_ptr<TraceWriter> trace_;
  std::optional<int> frames_;
  // A headless level without --frames plays until its result.
  bool untilResult_ = false;
  bool atResult_ = false;
  bool opened_ = false;
  std::optional<int> exitCode_;
};

}  // namespace zindra
