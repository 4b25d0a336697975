// Level files: the loader, the field checks and the whole-level checks. A level that loads
// must also be one the game can build: its paths smooth to finite waypoints, its written
// waves parse, and the balls it can ask for stay within the level limit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/core/level_config_spawn.h"
#include "game/core/level_loader.h"
#include "game/core/level_validator.h"
#include "game/core/paths_waypoints.h"

namespace {

const zindra::KnownTemplates& Known() {
  static const zindra::KnownTemplates known =
      std::set<std::string>{"Background_Meadow", "Background_Pond", "Boss1", "Boss2"};
  return known;
}

void CheckPlayable(const zindra::Attacks& level) {
  for (const auto& nodes : level.paths) {
    zindra::WaypointPath path = zindra::WaypointPath::FromNodes(nodes);
    FUZZ_CHECK(path.Count() >= 2);
    FUZZ_CHECK(std::isfinite(path.Length()));
  }
  double balls = 0;
  for (const zindra::Attack& wave : level.attacks) {
    if (wave.listBalls.empty()) {
      FUZZ_CHECK(wave.ballFrom <= wave.ballTo);
      balls += wave.ballTo;
    } else {
      balls += static_cast<double>(zindra::ParseSpawnString(wave.listBalls).size());
    }
  }
  // Every path plays every wave.
  FUZZ_CHECK(balls <= zindra::kMaxLevelBalls);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  zindra::LevelLoadResult result = zindra::LoadLevelText(text, "Level_1.json", Known());
  FUZZ_CHECK(result.ok() == result.errors.empty());
  for (const zindra::LevelError& error : result.errors) {
    FUZZ_CHECK(!error.field.empty());
    FUZZ_CHECK(!error.reason.empty());
  }
  if (result.ok()) CheckPlayable(*result.attacks);
  return 0;
}
