#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ball_types.h"

// The spawn string of a wave (Attack::listBalls): tokens separated by white space, one
// ball per token, front of the wave first. A token's first character names the kind
// (Const::ballTypeStrings); a "-" anywhere makes it a uniformly drawn colour; "i" and "p"
// are each followed by one digit, the ice and protect layer counts.

namespace zindra {

enum class SpawnPick {
  Kind,           // `type` says what to spawn
  ColourChooser,  // a colour from the level's colour chooser (limits on runs of a colour)
  UniformColour,  // a colour drawn uniformly from the five
};

struct SpawnBall {
  SpawnPick pick = SpawnPick::ColourChooser;
  BallType type = BallType::Sphere1;  // meaningful only for SpawnPick::Kind
  int ice = 0;
  int protect = 0;
  bool operator==(const SpawnBall&) const = default;
};

// Splits at white space; empty and blank strings give no tokens.
std::vector<std::string_view> SplitSpawnString(std::string_view listBalls);

// No value when the token is malformed: an "i" or "p" not followed by a digit.
std::optional<SpawnBall> ParseSpawnToken(std::string_view token);

struct MalformedSpawnToken {
  std::string token;
  int index = 0;   // 0-based position of the token in the string
  int offset = 0;  // 0-based character offset of the token in the string
  std::string reason;
};

std::vector<MalformedSpawnToken> FindMalformedSpawnTokens(std::string_view listBalls);

// The balls of a written wave. A malformed token (the validator rejects such files, but a
// wave can still be built in code) is skipped with a warning in the log.
std::vector<SpawnBall> ParseSpawnString(std::string_view listBalls);

}  // namespace zindra
