// The props list of a level file: each kind with its own fields, and a clear error for
// anything a prop cannot be.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/level_loader.h"

namespace zindra {
namespace {

// A valid two-node path that goes into every text built here, so an error the loader reports can
// only come from the props.
constexpr const char* kPath = R"("paths": [{"nodes": [[0, 0], [1, 0]]}])";

// Builds a whole level around the given props and loads it from memory. The argument is the inside
// of the array: objects parted by commas, with no brackets of its own. No file is opened under
// "Level_23.json"; the name only comes back as the prefix of formatted errors.
LevelLoadResult WithProps(const std::string& props) {
  return LoadLevelText(std::string("{") + kPath + R"(, "props": [)" + props + "]}", "Level_23.json", std::nullopt);
}

TEST(LevelProps, EachKindReadsItsOwnFieldsAndKeepsTheDefaultsOfTheRest) {
  LevelLoadResult result = WithProps(R"(
      {"kind": "flower", "position": [-1, 3], "delayBeforeFiring": 5, "dixuong": -0.5, "velocity": [0.2, -1]},
      {"kind": "flower", "position": [1, 3], "shot": "homing", "speed": 1.5, "target": [1, -1], "shotLifetime": 8},
      {"kind": "twoPointSpot", "position": [2, -3]},
      {"kind": "timedObstacle", "position": [0, -2], "a": 0, "b": 4},
      {"kind": "holeMouth", "position": [3, 1]},
      {"kind": "pearl", "position": [2.5, -2], "closedSeconds": 4, "openSeconds": 2.5})");
  // The text after << is evaluated only when the assertion fails, so at(0) is not reached with an
  // empty error list on a good load.
  ASSERT_TRUE(result.ok()) << FormatLevelError(result.errors.at(0));
  const std::vector<LevelProp>& props = result.attacks->props;
  // An ASSERT, because the checks below index up to props[5] and must not run on a shorter list.
  ASSERT_EQ(props.size(), 6u);

  EXPECT_EQ(props[0].kind, PropKind::Flower);
  // The first flower names no "shot", so this pins Falling as the kind a flower gets by default.
  EXPECT_EQ(props[0].shot, FlowerShotKind::Falling);
  // Positions, velocities and targets are written with two numbers; the loader fills z with 0.
  EXPECT_EQ(props[0].position, (engine::Vec3{-1, 3, 0}));
  EXPECT_FLOAT_EQ(props[0].delayBeforeFiring, 5);
  EXPECT_FLOAT_EQ(props[0].dixuong, -0.5f);
  EXPECT_EQ(props[0].velocity, (engine::Vec3{0.2f, -1, 0}));
  // Left out in the text, so it must equal the value of a fresh LevelProp. Comparing with
  // LevelProp{} instead of a number keeps the test right when the default is changed.
  EXPECT_FLOAT_EQ(props[0].shotLifetime, LevelProp{}.shotLifetime);

  EXPECT_EQ(props[1].shot, FlowerShotKind::Homing);
  EXPECT_FLOAT_EQ(props[1].speed, 1.5f);
  EXPECT_EQ(props[1].target, (engine::Vec3{1, -1, 0}));
  EXPECT_FLOAT_EQ(props[1].shotLifetime, 8);
  EXPECT_FLOAT_EQ(props[1].delayBeforeFiring, LevelProp{}.delayBeforeFiring);

  EXPECT_EQ(props[2].kind, PropKind::TwoPointSpot);
  EXPECT_EQ(props[3].kind, PropKind::TimedObstacle);
  EXPECT_EQ(props[3].a, 0);
  EXPECT_EQ(props[3].b, 4);
  EXPECT_EQ(props[4].kind, PropKind::HoleMouth);
  EXPECT_EQ(props[5].kind, PropKind::Pearl);
  EXPECT_FLOAT_EQ(props[5].closedSeconds, 4);
  EXPECT_FLOAT_EQ(props[5].openSeconds, 2.5f);
}

// Feeds the loader one bad prop at a time and compares the whole message, so the wording, the
// allowed ranges and the order of the listed fields are all fixed here. A change to any of them in
// the loader has to be made in this table too.
TEST(LevelProps, EveryMistakeIsNamedByItsFieldAndReason) {
  struct Case {
    const char* prop;
    // The part after the file name; the loop puts "Level_23.json: " in front.
    const char* error;
  } cases[] = {
      {R"({"position": [0, 0]})", "props[0].kind: missing field"},
      {R"({"kind": "flower"})", "props[0].position: missing field"},
      {R"({"kind": "fountain", "position": [0, 0], "a": 2})",
       "props[0].kind: value out of range: \"fountain\" is not one of flower, twoPointSpot, timedObstacle, holeMouth, "
       "pearl"},
      {R"({"kind": "timedObstacle", "position": [0, 0], "speed": 2})",
       "props[0].speed: not a field of a timedObstacle (it takes kind, position, a, b)"},
      {R"({"kind": "holeMouth", "position": [0, 0], "a": 2})",
       "props[0].a: not a field of a holeMouth (it takes kind, position)"},
      {R"({"kind": "flower", "position": [0, 0], "target": [1, 1]})",
       "props[0].target: not a field of a flower with falling shots (it takes kind, position, shot, "
       "delayBeforeFiring, shotLifetime, dixuong, velocity)"},
      {R"({"kind": "flower", "position": [0, 0], "shot": "homing"})", "props[0].target: missing field"},
      {R"({"kind": "flower", "position": [0, 0], "shot": "homing", "target": [1, 1], "speed": 0})",
       "props[0].speed: value out of range: 0 (allowed 0.1 to 50)"},
      {R"({"kind": "flower", "position": [0, 0], "velocity": [1, 0]})",
       "props[0].velocity: value out of range: a falling shot needs a y velocity below 0 to come down to dixuong"},
      {R"({"kind": "twoPointSpot", "position": [0, -7]})",
       "props[0].position: value out of range: a spot must lie on the play field (x within -3.6 to 3.6, y within "
       "-6.4 to 6.4) for a finger to press it"},
      {R"({"kind": "timedObstacle", "position": [0, 0], "a": -1})",
       "props[0].a: value out of range: -1 (allowed 0 to 3600)"},
      {R"({"kind": "timedObstacle", "position": [0, 0], "b": 1.5})",
       "props[0].b: wrong type: expected integer, found number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    LevelLoadResult result = WithProps(c.prop);
    EXPECT_FALSE(result.ok());
    // One mistake gives one error, without follow-ups. The "fountain" case also carries "a", yet
    // only its kind is reported: with no known kind there is no field list to judge the rest by.
    // For a flower the list depends on the shot, so "target" is refused with falling shots and
    // required with homing ones.
    ASSERT_EQ(result.errors.size(), 1u) << FormatLevelError(result.errors.at(1));
    EXPECT_EQ(FormatLevelError(result.errors[0]), std::string("Level_23.json: ") + c.error);
  }
}

TEST(LevelProps, ALevelHoldsAtMostTwentyProps) {
  std::string props;
  // 21 props, one over the limit, each valid by itself. The comma goes before all but the first,
  // as JSON allows none at the end. The single error names the list, not an entry.
  for (int i = 0; i < 21; ++i) props += std::string(i ? ", " : "") + R"({"kind": "holeMouth", "position": [0, 0]})";
  LevelLoadResult result = WithProps(props);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(FormatLevelError(result.errors[0]), "Level_23.json: props: value out of range: 21 entries (at most 20)");
}

}  // namespace
}  // namespace zindra
