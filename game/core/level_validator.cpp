/*
 * Checks whole levels for faults that show only when several fields are seen together, and runs
 * those checks over a folder of level files. ValidateLevel gathers the errors of its own tests and
 * of the narrower Check functions into one list, without stopping at the first. The folder check
 * finds the files, puts them in order, loads each one and prints the errors it collected.
 */
#include "game/core/level_validator.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <tuple>
#include <utility>

#include "game/core/level_config_spawn.h"
#include "game/core/level_props_loader.h"

namespace zindra {

namespace {

// A stream drops trailing zeros: 0.5 is written "0.5", where std::to_string would give "0.500000".
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The number N of "Level_N.json" as the game writes it (decimal, no leading zero), if any.
std::optional<int> LevelNumber(const std::string& name) {
  constexpr std::string_view prefix = "Level_", suffix = ".json";
  // The name must be longer than prefix and suffix together, so at least one character is left
  // between them and digits.front() below has something to read. "Level_.json" has exactly 6 + 5
  // characters and is refused.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
    return std::nullopt;
  std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Nine digits at most keep std::stoi within an int: 999999999 fits. A lone 0 is refused along
  // with leading zeros.
  if (digits.size() > 9 || digits.front() == '0') return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoi(digits);
}

// The special balls of a random wave: each one comes on top of the plain balls when ballTo
// leaves no room for it. Wide sums: a level built in code has not had its fields checked.
int64_t SpecialBalls(const Attack& wave) {
  // Widening the first term makes the whole sum 64-bit, as the additions run from left to right.
  return int64_t{wave.numHidden} + wave.numBlack + wave.Convat + wave.ConSo + wave.Ice + wave.Protect;
}

// The most balls a wave can spawn on a path.
int64_t MostBallsOfWave(const Attack& wave) {
  // A written list decides the wave by itself; ballTo and the special counts matter only when it
  // is empty.
  if (!wave.listBalls.empty()) return static_cast<int64_t>(SplitSpawnString(wave.listBalls).size());
  // With ballTo 10 and 12 special balls the wave can reach 12; with ballTo 30 the same 12 fit
  // inside the 30.
  return std::max(int64_t{wave.ballTo}, SpecialBalls(wave));
}

// Looser than LevelNumber, so that a name such as "Level_01.json" is picked up and reported rather
// than passed over.
bool LooksLikeLevelFile(const std::string& name) { return name.starts_with("Level_") && name.ends_with(".json"); }

}  // namespace

std::vector<LevelError> CheckTemplateNames(const Attacks& attacks, const std::string& file,
                                           const std::set<std::string>& known) {
  std::vector<LevelError> errors;
  const std::pair<const char*, const engine::Template*> fields[] = {{"quad", &attacks.quad},
                                                                    {"newBoss", &attacks.newBoss},
                                                                    {"SpawnOtherBoss", &attacks.SpawnOtherBoss},
                                                                    {"newBlockChar", &attacks.newBlockChar}};
  // A template that is not set is skipped: leaving one out is no error here.
  for (auto [field, templ] : fields)
    if (*templ && !known.count(templ->name)) errors.push_back({file, field, "unknown template \"" + templ->name + "\""});
  return errors;
}

std::vector<LevelError> ValidateLevel(const Attacks& attacks, const std::string& file, const KnownTemplates& known) {
  std::vector<LevelError> errors;
  auto error = [&](std::string field, std::string reason) {
    errors.push_back({file, std::move(field), std::move(reason)});
  };

  if (static_cast<int>(attacks.paths.size()) != attacks.numPaths)
    error("paths", "value out of range: " + std::to_string(attacks.paths.size()) + " paths for numPaths " +
                       std::to_string(attacks.numPaths));
  if (attacks.time_max < attacks.time_min)
    error("time_max", "value out of range: " + Number(attacks.time_max) + " is below time_min " +
                          Number(attacks.time_min));
  // A colour-changing ball changes colour every changeColorRate seconds.
  if (attacks.numberChangeColorBallMax > 0 && attacks.changeColorRate < kMinLevelInterval)
    error("changeColorRate", "value out of range: must be at least " + Number(kMinLevelInterval) +
                                 " when numberChangeColorBallMax is above 0");
  // Summed in 64 bits because the counts of a level built in code may be of any size.
  int64_t levelBalls = 0;
  for (size_t i = 0; i < attacks.attacks.size(); ++i) {
    const Attack& wave = attacks.attacks[i];
    const std::string at = "attacks[" + std::to_string(i) + "]";
    // The range is used only by random waves, so a wave with a written list may leave it in any
    // order.
    if (wave.listBalls.empty() && wave.ballTo < wave.ballFrom)
      error(at + ".ballTo", "value out of range: " + std::to_string(wave.ballTo) + " is below ballFrom " +
                                std::to_string(wave.ballFrom));
    // Tested apart from ballTo, since special balls can push a wave past its ballTo.
    if (wave.listBalls.empty() && SpecialBalls(wave) > kMaxLevelBallsPerWave)
      error(at, "value out of range: " + std::to_string(SpecialBalls(wave)) +
                    " hidden, black, creature, number, ice and protected balls together (at most " +
                    std::to_string(kMaxLevelBallsPerWave) + " in a wave)");
    // Counts the worst case of each wave, so the limit below holds however the random counts fall.
    levelBalls += MostBallsOfWave(wave);
  }
  if (levelBalls > kMaxLevelBalls)
    error("attacks", "value out of range: the waves ask for up to " + std::to_string(levelBalls) +
                         " balls on each path (at most " + std::to_string(kMaxLevelBalls) + " in a level)");

  for (LevelError& e : CheckBossRing(attacks, file)) errors.push_back(std::move(e));
  for (LevelError& e : CheckStandBosses(attacks, file)) errors.push_back(std::move(e));
  for (LevelError& e : CheckProps(attacks.props, file)) errors.push_back(std::move(e));
  for (LevelError& e : CheckMovingBosses(attacks, file)) errors.push_back(std::move(e));
  // Without a set of known names there is nothing to compare with, and the template names go
  // unchecked.
  if (known)
    for (LevelError& e : CheckTemplateNames(attacks, file, *known)) errors.push_back(std::move(e));
  return errors;
}

std::vector<LevelError> CheckBossRing(const Attacks& attacks, const std::string& file) {
  std::vector<LevelError> errors;
  if (attacks.ringProtection && !attacks.newBoss)
    errors.push_back({file, "ringProtection", "the ring goes around the configurable boss: set newBoss too"});
  return errors;
}

std::vector<LevelError> CheckStandBosses(const Attacks& attacks, const std::string& file) {
  const std::tuple<const char*, bool, const std::vector<engine::Vec3>*> bosses[] = {
      {"boss2_Positions", attacks.boss2, &attacks.boss2_Positions},
      {"boss4_Positions", attacks.boss4, &attacks.boss4_Positions},
      {"boss6_Positions", attacks.boss6, &attacks.boss6_Positions},
      {"boss7_Positions", attacks.boss7, &attacks.boss7_Positions}};
  std::vector<LevelError> errors;
  // A boss that is switched off may have an empty list of stands.
  for (auto [field, on, stands] : bosses)
    if (on && stands->empty()) errors.push_back({file, field, "value out of range: the boss needs at least one stand"});
  if (attacks.boss2 && !Corvane::Utils::IsNormalBall(attacks.boss2_ballType))
    errors.push_back({file, "boss2_ballType", "value out of range: " + std::string(BallTypeName(attacks.boss2_ballType)) +
                                                  " is no colour; runs of one of Sphere1..Sphere5 hurt the boss"});
  return errors;
}

int CheckLevelFolder(const std::filesystem::path& dir, std::ostream& out, const KnownTemplates& known) {
  std::vector<LevelError> errors;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code forms turn a folder that cannot be read into a reported error instead of an
  // exception. If reading fails midway, the loop ends and the files found so far are still
  // checked.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (LooksLikeLevelFile(it->path().filename().string())) files.push_back(it->path());
  // An unreadable folder is reported as such only, not also as one without level files.
  if (ec)
    errors.push_back({dir.string(), "(folder)", "cannot read the folder: " + ec.message()});
  else if (files.empty())
    errors.push_back({dir.string(), "(folder)", "no Level_*.json files"});

  // In level order, names the game cannot load last.
  auto key = [](const std::filesystem::path& p) {
    std::string name = p.filename().string();
    // Numbers are compared as numbers, so Level_2 comes before Level_10. Names without a valid
    // number share INT32_MAX, which no nine-digit number reaches, and are ordered among themselves
    // by name.
    return std::make_pair(LevelNumber(name).value_or(INT32_MAX), name);
  };
  std::sort(files.begin(), files.end(), [&](auto& a, auto& b) { return key(a) < key(b); });

  for (const auto& path : files) {
    // A badly named file is still loaded below, so errors in its contents are told in the same
    // run.
    if (!LevelNumber(path.filename().string()))
      errors.push_back({path.string(), "(file name)", "the game loads only Level_<number>.json, number without leading zeros"});
    for (LevelError& e : LoadLevelFile(path, known).errors) errors.push_back(std::move(e));
  }

  for (const LevelError& e : errors) out << FormatLevelError(e) << '\n';
  return static_cast<int>(errors.size());
}

int CheckLevelFolder(const std::filesystem::path& dir, std::ostream& out) {
  return CheckLevelFolder(dir, out, RegisteredTemplates());
}

}  // namespace zindra
