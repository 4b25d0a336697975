/*
 * Checks how a spawn string becomes balls: it is split at white space, and each token is parsed
 * into a pick, a ball type and counts of ice and protect layers. A bad token has no value, and two
 * callers treat that differently: the finder returns its place and reason, while the run-time
 * parse logs it and carries on with the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/level_config_spawn.h"

namespace zindra {
namespace {

SpawnBall Kind(BallType type, int ice = 0, int protect = 0) { return {SpawnPick::Kind, type, ice, protect}; }
// For a chooser or uniform pick the token names no type, and the expected ball carries Sphere1 in
// that field.
SpawnBall Chooser(int ice = 0, int protect = 0) { return {SpawnPick::ColourChooser, BallType::Sphere1, ice, protect}; }
SpawnBall Uniform(int ice = 0, int protect = 0) { return {SpawnPick::UniformColour, BallType::Sphere1, ice, protect}; }

// The counts may come in either order: "hp1i4" is a Hidden ball with ice 4 and protect 1. A first
// character that names no kind, as in "x" or "7", is not an error but falls back to the chooser.
TEST(SpawnToken, ValidTokens) {
  struct Case {
    const char* token;
    SpawnBall ball;
  };
  const Case cases[] = {
      {"3", Kind(BallType::Sphere3)},
      {"5", Kind(BallType::Sphere5)},
      {"h", Kind(BallType::Hidden)},
      {"b", Kind(BallType::Black)},
      {"u", Kind(BallType::Convat)},
      {"v", Kind(BallType::Conso)},
      {"2i3", Kind(BallType::Sphere2, 3)},
      {"1p2", Kind(BallType::Sphere1, 0, 2)},
      {"4i2p1", Kind(BallType::Sphere4, 2, 1)},
      {"hp1i4", Kind(BallType::Hidden, 4, 1)},
      {"5i0", Kind(BallType::Sphere5)},
      {"i2", Chooser(2)},
      {"p1", Chooser(0, 1)},
      {"n", Chooser()},
      {"x", Chooser()},
      {"7", Chooser()},
      {"-i2", Uniform(2)},
      {"3-", Uniform()},  // "-" anywhere wins over the first character
      {"i12", Chooser(1)},  // one digit only
      {"2i3i", Kind(BallType::Sphere2, 3)},  // only the first "i" counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    auto ball = ParseSpawnToken(c.token);
    ASSERT_TRUE(ball);
    EXPECT_EQ(*ball, c.ball);
  }
}

// An "i" or "p" must be followed by a digit. One good count does not save the token: "1i2p" fails
// on its bare "p", and "2p-" fails although it holds a "-".
TEST(SpawnToken, MalformedTokensHaveNoValue) {
  for (const char* token : {"i", "2i", "3p", "ix", "2p-", "1i2p", "", "hpi"}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(ParseSpawnToken(token));
  }
}

TEST(SpawnString, SplitsAtAnyWhiteSpace) {
  EXPECT_EQ(SplitSpawnString("  1 2\t3\n h\r\n"), (std::vector<std::string_view>{"1", "2", "3", "h"}));
  EXPECT_TRUE(SplitSpawnString("").empty());
  EXPECT_TRUE(SplitSpawnString(" \t\n ").empty());
}

// Index counts tokens and offset counts characters, both from 0. The double space before "hp"
// moves its offset to 8 but adds no token, so its index is 3.
TEST(SpawnString, FindsEachMalformedTokenWithItsPlace) {
  auto found = FindMalformedSpawnTokens("1 2i 3  hp 4");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].token, "2i");
  EXPECT_EQ(found[0].index, 1);
  EXPECT_EQ(found[0].offset, 2);
  EXPECT_EQ(found[1].token, "hp");
  EXPECT_EQ(found[1].index, 3);
  EXPECT_EQ(found[1].offset, 8);
  EXPECT_NE(found[1].reason.find("protect"), std::string::npos);
  EXPECT_TRUE(FindMalformedSpawnTokens("1 2i3 h -").empty());
}

TEST(SpawnString, RunTimeParseSkipsMalformedTokensWithALogLine) {
  std::vector<std::string> lines;
  // The sink gets a view of the line, so the text is copied into a string that outlives the call.
  engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  auto balls = ParseSpawnString("1 2i h");
  // The sink refers to the local lines, so it is removed before the ASSERT below, which could
  // leave the test early.
  engine::Log::SetSink(nullptr);

  EXPECT_EQ(balls, (std::vector<SpawnBall>{Kind(BallType::Sphere1), Kind(BallType::Hidden)}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"2i\""), std::string::npos);
}

}  // namespace
}  // namespace zindra
