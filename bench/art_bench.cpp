#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/storage/art_cache.h"
#include "game/art/art_version.h"
#include "game/art/background_pictures.h"
#include "game/art/cannon_pictures.h"
#include "game/art/game_art.h"
#include "tests/support/temp_folder.h"

namespace {

using zindra::GameArt;

// What a first run pays for the board's pictures, one thread: every one painted.
void BM_PaintEveryBoardPicture(benchmark::State& state) {
  const GameArt& art = GameArt::Get();
  const std::vector<std::string> names = art.Names();
  for (auto _ : state)
    for (const std::string& name : names) benchmark::DoNotOptimize(art.PaintPicture(name));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_PaintEveryBoardPicture)->Unit(benchmark::kMillisecond);

// What a later run pays for them instead: every one read back from the art cache.
void BM_LoadEveryBoardPictureKept(benchmark::State& state) {
  const GameArt& art = GameArt::Get();
  const std::vector<std::string> names = art.Names();
  zindra::testing::TempFolder folder("zindra-art-bench");
  const engine::ArtCache cache(folder / "painted");
  for (const std::string& name : names) cache.Store("board/" + name, zindra::art::kArtVersion, art.PaintPicture(name));
  for (auto _ : state)
    for (const std::string& name : names)
      benchmark::DoNotOptimize(cache.Load("board/" + name, zindra::art::kArtVersion));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_LoadEveryBoardPictureKept)->Unit(benchmark::kMillisecond);

// The longest picture on every level's first frame, when nothing is kept yet.
void BM_PaintTheCannonsLotus(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zindra::art::PaintCannonPicture(zindra::art::kCannonLotusPicture));
}
BENCHMARK(BM_PaintTheCannonsLotus)->Unit(benchmark::kMillisecond);

// A level's backdrop: painted (on all the threads it takes), or read back when kept.
void BM_Backdrop(benchmark::State& state) {
  const bool kept = state.range(0) != 0;
  const std::string name = zindra::art::BackgroundNames()[0];
  zindra::testing::TempFolder folder("zindra-art-bench");
  const engine::ArtCache cache(folder / "painted");
  if (kept) cache.Store("backdrop/" + name, zindra::art::kArtVersion, zindra::art::PaintBackground(name));
  for (auto _ : state) {
    if (kept) {
      benchmark::DoNotOptimize(cache.Load("backdrop/" + name, zindra::art::kArtVersion));
    } else {
      benchmark::DoNotOptimize(zindra::art::PaintBackground(name));
    }
  }
  state.SetLabel(kept ? "kept" : "painted");
}
BENCHMARK(BM_Backdrop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
