/*
 * Cuts a wave's spawn string into tokens and turns them into balls, or into a list of the tokens
 * that cannot be read. The public functions share two steps: ForEachToken finds the tokens with
 * their index and offset, and ParseSpawnToken decides whether one is well formed. So the error
 * list and the built wave agree on which tokens are bad.
 */
#include "game/core/level_config_spawn.h"

#include "engine/core/log.h"

namespace zindra {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit after the first `marker`: 0 when the marker is absent, no value when it is
// present without a digit after it.
std::optional<int> LayerCount(std::string_view token, char marker) {
  size_t at = token.find(marker);
  if (at == std::string_view::npos) return 0;
  if (at + 1 >= token.size() || !IsDigit(token[at + 1])) return std::nullopt;
  // Just one digit is read: "i12" gives 1, and the "2" is ignored.
  return token[at + 1] - '0';
}

// Expects a token that ParseSpawnToken refused. Ice is tested first, so a token with both faults
// gets the ice reason.
std::string MalformedReason(std::string_view token) {
  if (!LayerCount(token, 'i')) return "no ice layer digit after 'i'";
  return "no protect layer digit after 'p'";
}

template <class Visit>
void ForEachToken(std::string_view text, Visit visit) {
  size_t i = 0;
  int index = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    // Trailing white space leaves an empty range here: for "a " the second round has start and i
    // both at 2, and no token is reported.
    if (i > start) visit(text.substr(start, i - start), index++, static_cast<int>(start));
  }
}

}  // namespace

std::vector<std::string_view> SplitSpawnString(std::string_view listBalls) {
  std::vector<std::string_view> tokens;
  ForEachToken(listBalls, [&](std::string_view token, int, int) { tokens.push_back(token); });
  return tokens;
}

std::optional<SpawnBall> ParseSpawnToken(std::string_view token) {
  if (token.empty()) return std::nullopt;
  std::optional<int> ice = LayerCount(token, 'i');
  std::optional<int> protect = LayerCount(token, 'p');
  if (!ice || !protect) return std::nullopt;

  SpawnBall ball;
  ball.ice = *ice;
  ball.protect = *protect;
  // A first character that matches no kind is not an error: the ball keeps the default pick,
  // ColourChooser.
  for (size_t k = 0; k < Const::ballTypeStrings.size(); ++k) {
    if (Const::ballTypeStrings[k].front() == token.front()) {
      ball.pick = SpawnPick::Kind;
      ball.type = Const::ballTypes[k];
      break;
    }
  }
  // Comes after the kind lookup so that "-" wins over the first character. Resetting the type
  // makes such balls compare equal when their layer counts match.
  if (token.find('-') != std::string_view::npos) {
    ball.pick = SpawnPick::UniformColour;
    ball.type = BallType::Sphere1;
  }
  return ball;
}

std::vector<MalformedSpawnToken> FindMalformedSpawnTokens(std::string_view listBalls) {
  std::vector<MalformedSpawnToken> found;
  ForEachToken(listBalls, [&](std::string_view token, int index, int offset) {
    if (!ParseSpawnToken(token))
      found.push_back({std::string(token), index, offset, MalformedReason(token)});
  });
  return found;
}

std::vector<SpawnBall> ParseSpawnString(std::string_view listBalls) {
  std::vector<SpawnBall> balls;
  ForEachToken(listBalls, [&](std::string_view token, int index, int) {
    if (auto ball = ParseSpawnToken(token)) {
      balls.push_back(*ball);
      return;
    }
    engine::Log::Warning("spawn string: skipped malformed token \"" + std::string(token) + "\" (token " +
                         std::to_string(index + 1) + "): " + MalformedReason(token));
  });
  return balls;
}

}  // namespace zindra
