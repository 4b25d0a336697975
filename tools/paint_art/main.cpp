// Paints every picture the game paints in code (the UI's, the start screen's, the map's, the
// board's and the backdrops) into an art cache folder, which the game's build ships: a first
// start then loads its pictures instead of painting them. Pictures already there and still
// current are kept. The browser's build names three folders, one per package it downloads
// in turn: what the first screen shows, then the map's pictures, then the board's and the
// backdrops.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/cores.h"
#include "engine/core/log.h"
#include "engine/storage/art_cache.h"
#include "engine/ui/ui_art.h"
#include "game/art/game_art.h"
#include "game/map/map_art.h"
#include "game/map/map_backdrop.h"
#include "game/map/map_layout.h"
#include "game/scene_flow/scene_paint_job.h"
#include "game/scenes/splash_art.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: paint_art FOLDER [MAP_FOLDER BOARD_FOLDER]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path mapFolder = argc == 4 ? argv[2] : argv[1];
  const std::filesystem::path boardFolder = argc == 4 ? argv[3] : argv[1];
  for (const std::filesystem::path& made : {folder, mapFolder, boardFolder}) {
    std::error_code ec;
    std::filesystem::create_directories(made, ec);
    if (ec) {
      std::fprintf(stderr, "paint_art: cannot make %s: %s\n", made.string().c_str(), ec.message().c_str());
      return 1;
    }
  }
  // A picture that could not be kept, or a painter that painted the wrong size, shows as a
  // warning or an error: either fails the build rather than shipping a partial folder.
  std::vector<std::string> problems;
  engine::Log::SetSink([&problems](engine::Log::Level level, std::string_view line) {
    if (level >= engine::Log::Level::Warning) problems.emplace_back(line);
  });
  engine::ArtCache::SetCurrent(std::make_shared<engine::ArtCache>(folder));
  engine::UiArt::FillNow();
  // The start screen's painting is the first thing a player sees: it is loaded, not painted.
  zindra::PaintJob::synchronous = true;
  zindra::PaintJob::Start(zindra::SplashArt::kPaintKey, zindra::SplashArt::PaintForStartScreen);
  engine::ArtCache::SetCurrent(std::make_shared<engine::ArtCache>(mapFolder));
  // The map's pictures and its whole landscape, for the campaign as shipped.
  zindra::MapArt::KeepPainted();
  const zindra::MapScenery scenery =
      zindra::MapBackdrop::SceneryFor(zindra::CountLevelFiles(std::filesystem::path(ZINDRA_ASSETS_DIR) / "levels"));
  for (const zindra::MapBackdrop::PieceLayout& piece : zindra::MapBackdrop::Layout(scenery))
    zindra::PaintJob::Start(piece.key,
                            [&scenery, &piece] { return scenery.Paint(piece.area, piece.texelWidth, piece.texelHeight); });
  engine::ArtCache::SetCurrent(std::make_shared<engine::ArtCache>(boardFolder));
  zindra::GameArt::KeepEveryPicture(std::max(engine::UsableCores(), 2u) - 1);
  engine::ArtCache::SetCurrent(nullptr);
  engine::Log::SetSink(nullptr);
  for (const std::string& problem : problems) std::fprintf(stderr, "paint_art: %s\n", problem.c_str());
  return problems.empty() ? 0 : 1;
}
