#pragma once

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace measure::testing {

// A stand-in for the game executable whose runs end in every way a real one can, by level:
//   1 won (log lines around the result), 2 lost on a boss level, 3 crashes, 4 prints no
//   result, 5 hangs, 6 prints a result and then fails (as a sanitizer report at exit does),
//   7 is lost on seeds 1 to 4 and won from seed 5 on.
// Any level file missing from the --levels folder, or a data folder that is there already,
// makes it exit with status 3 or 4. Its sim_seconds tell the seed: 10 * seed + level.
// Both its own path and the levels folder hold a space and a quote, which a shell would take
// apart.
class FakeZindra {
 public:
  FakeZindra() {
    std::filesystem::create_directories(levelsDir());
    for (int level = 1; level <= 7; ++level) std::ofstream(levelsDir() / ("Level_" + std::to_string(level) + ".json")) << "{}";
    std::ofstream(executable()) << R"(#!/bin/sh
level= seed= data= levels=
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level=$2; shift ;;
    --seed) seed=$2; shift ;;
    --data-dir) data=$2; shift ;;
    --levels) levels=$2; shift ;;
  esac
  shift
done
[ -f "$levels/Level_$level.json" ] || { echo "no $levels/Level_$level.json" >&2; exit 3; }
mkdir "$data" || exit 4
seconds=$((10 * seed + level))
case $level in
  1) echo "[info] level 1"
     echo "{\"sim_seconds\":$seconds,\"result\":\"won\",\"stars\":3,\"shots\":12,\"items\":1,\"boosters\":0}"
     echo "[info] saved" ;;
  2) echo "{\"sim_seconds\":$seconds,\"result\":\"lost\",\"stars\":0,\"shots\":30,\"items\":0,\"boosters\":1,\"boss\":{\"hits\":3,\"defeated\":false}}" ;;
  3) echo "the chain broke" >&2; kill -SEGV $$ ;;
  4) echo "[info] nothing to say" ;;
  5) exec sleep 60 ;;
  6) echo "{\"sim_seconds\":$seconds,\"result\":\"won\",\"stars\":1,\"shots\":5,\"items\":0,\"boosters\":0}"
     echo "ERROR: LeakSanitizer: detected memory leaks" >&2; exit 23 ;;
  7) result=lost; [ "$seed" -ge 5 ] && result=won
     echo "{\"sim_seconds\":$seconds,\"result\":\"$result\",\"stars\":0,\"shots\":9,\"items\":0,\"boosters\":0}" ;;
esac
)";
    std::filesystem::permissions(executable(), std::filesystem::perms::owner_all);
  }

  std::filesystem::path executable() const { return folder_ / "fake zindra's"; }
  std::filesystem::path levelsDir() const { return folder_ / "levels o'clock"; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  zindra::testing::TempFolder folder_{"measure-levels-test"};
};

}  // namespace measure::testing
