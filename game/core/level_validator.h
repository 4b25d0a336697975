#pragma once

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/core/level_loader.h"

// Whole-level checks, and the check of a folder of level files that `zindra --check-levels`
// runs.

namespace zindra {

// What no single field can tell: the path count against numPaths, bounds that must be in
// order (ballFrom..ballTo, time_min..time_max), bosses not in the game, props, and template
// names when `known` has a value.
std::vector<LevelError> ValidateLevel(const Attacks& attacks, const std::string& file, const KnownTemplates& known);

// A ring asked for without the configurable boss it goes around.
std::vector<LevelError> CheckBossRing(const Attacks& attacks, const std::string& file);

// The bosses on stands that are switched on: each needs a stand to stand on, and the seed
// thrower a ball colour whose runs can hurt it.
std::vector<LevelError> CheckStandBosses(const Attacks& attacks, const std::string& file);
// The thrower, the fire turret, the travelling bosses and the patrol props where they
// would break the game: off the board, travelling bosses without three different stops, a
// thrower throwing what no chain takes.
std::vector<LevelError> CheckMovingBosses(const Attacks& attacks, const std::string& file);

// Every template name of the level (background, bosses) that is not in `known`.
std::vector<LevelError> CheckTemplateNames(const Attacks& attacks, const std::string& file,
                                           const std::set<std::string>& known);

// Loads every Level_*.json of `dir`, prints each error as "file: field: reason" on its own
// line and returns the number of errors. A folder that is missing or holds no level file, and
// a level file name that the game cannot load (not Level_<number>.json), count as errors.
int CheckLevelFolder(const std::filesystem::path& dir, std::ostream& out, const KnownTemplates& known);
// The same against the engine's template registry.
int CheckLevelFolder(const std::filesystem::path& dir, std::ostream& out);

}  // namespace zindra
