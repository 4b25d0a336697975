#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/level_config.h"

// Reading level files (assets/levels/Level_N.json, format in docs/levels.md). Nothing here
// throws or crashes on bad input: every problem becomes a LevelError.

namespace zindra {

struct LevelError {
  std::string file;
  // Where in the document: "speed", "itemConfig.gapTime", "attacks[2].listBalls",
  // "paths[0].nodes[3]", or "(root)" for the document as a whole.
  std::string field;
  std::string reason;
  bool operator==(const LevelError&) const = default;
};

// "file: field: reason", the form the level check prints.
std::string FormatLevelError(const LevelError& error);

// The template names a level may use. No value skips the check (nothing is registered yet,
// as in a test or a tool that runs before the game registers its templates).
using KnownTemplates = std::optional<std::set<std::string>>;
// The names in the engine's template registry, or no value when it is empty.
KnownTemplates RegisteredTemplates();

// Field by field: the value of every field that is missing or in error stays at its default.
// Checks only what one field can tell: types, ranges, spawn strings, unknown fields.
struct LevelParse {
  Attacks attacks;
  std::vector<LevelError> errors;
  // False when the text is not a JSON object at all; nothing else is checked then.
  bool readable = false;
};
LevelParse ParseLevelJson(std::string_view text, const std::string& file = "");

// A level ready to play, or every error of it.
struct LevelLoadResult {
  std::optional<Attacks> attacks;
  std::vector<LevelError> errors;
  bool ok() const { return attacks.has_value(); }
};

// Parse plus the whole-level checks (see level_validator.h).
LevelLoadResult LoadLevelText(std::string_view text, const std::string& file, const KnownTemplates& known);
LevelLoadResult LoadLevelFile(const std::filesystem::path& path, const KnownTemplates& known);

// Level files larger than this are refused unread.
inline constexpr std::uintmax_t kMaxLevelFileBytes = 1 << 20;

// The levels folder of the installed assets, and the file of a level in a folder.
std::filesystem::path DefaultLevelsDir();
std::filesystem::path LevelFilePath(const std::filesystem::path& levelsDir, int level);

// Level `level` from `levelsDir` (DefaultLevelsDir() when empty), checked against the
// registered templates. This is the "Level_" + level resource of the running game.
LevelLoadResult LoadLevel(int level, const std::filesystem::path& levelsDir = {});
// Whether `levelsDir` (DefaultLevelsDir() when empty) has a file for level `level`.
bool LevelInstalled(int level, const std::filesystem::path& levelsDir = {});

}  // namespace zindra
