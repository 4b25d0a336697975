// A level whose bosses, boss ring or patrol props would break the game is refused, with the
// field named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/level_loader.h"

namespace zindra {
namespace {

// A fragment without its braces, so that each test can append fields. Every level here needs it,
// because the loader refuses a level without a path and that error would mix with the ones being
// tested.
constexpr const char* kPath = R"("paths": [{"nodes": [[0, 0], [1, 0]]}])";

// The separating comma is added only when there are fields, since a trailing comma would make the
// JSON invalid. The name Level_12.json comes back as the prefix of the errors expected from this
// helper.
LevelLoadResult Load(const std::string& fields) {
  return LoadLevelText(std::string("{") + kPath + (fields.empty() ? "" : ", ") + fields + "}", "Level_12.json",
                       std::nullopt);
}

// Keeps the loader's order, so comparing two lists checks the order of the errors as well as their
// text.
std::vector<std::string> Errors(const LevelLoadResult& result) {
  std::vector<std::string> out;
  for (const LevelError& e : result.errors) out.push_back(FormatLevelError(e));
  return out;
}

TEST(LevelBosses, ARingWithoutTheBossItGoesAroundIsRefused) {
  const std::string text = std::string("{") + kPath + R"(, "ringProtection": true})";
  LevelLoadResult result = LoadLevelText(text, "Level_22.json", std::nullopt);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(FormatLevelError(result.errors[0]),
            "Level_22.json: ringProtection: the ring goes around the configurable boss: set newBoss too");
}

TEST(LevelBosses, TheConfigurableBossWithItsRingAndItsBlockCharacterAreInTheGame) {
  const std::string text = std::string("{") + kPath +
                           R"(, "newBoss": "LanternBoss", "SpawnOtherBoss": "FrogBoss", "newBlockChar": "MossBlock",
                               "HaveSkin": true, "health": 12, "ringProtection": true,
                               "ringProtectorOffset": [0, 0.2]})";
  // The set names the templates that exist. All three names used by the level are in it, so none
  // can be refused as an unknown template.
  LevelLoadResult result = LoadLevelText(text, "Level_5.json", std::set<std::string>{"LanternBoss", "FrogBoss", "MossBlock"});
  EXPECT_TRUE(result.ok());
}

// A boss on stands jumps from stand to stand: switched on, it needs at least one.
TEST(LevelBosses, EveryBossOnStandsNeedsAStand) {
  for (const char* boss : {"boss2", "boss4", "boss6", "boss7"}) {
    SCOPED_TRACE(boss);
    // Left without its closing brace, so the same text can be closed at once or first be given its
    // stands.
    const std::string on = std::string("{") + kPath + ", \"" + boss + "\": true";
    LevelLoadResult none = LoadLevelText(on + "}", "Level_14.json", std::nullopt);
    ASSERT_EQ(none.errors.size(), 1u);
    // The error is placed on the list of stands, whose field name is the boss's name plus
    // "_Positions", and not on the switch that made the list necessary.
    EXPECT_EQ(FormatLevelError(none.errors[0]), std::string("Level_14.json: ") + boss +
                                                    "_Positions: value out of range: the boss needs at least one stand");
    EXPECT_TRUE(LoadLevelText(on + ", \"" + boss + "_Positions\": [[0, 2, 0]]}", "Level_14.json", std::nullopt).ok());
    // Switched off, no stand is needed.
    EXPECT_TRUE(LoadLevelText(std::string("{") + kPath + ", \"" + boss + "\": false}", "Level_14.json", std::nullopt).ok());
  }
}

TEST(LevelBosses, TheSeedThrowerIsHurtOnlyByRunsOfAColour) {
  const std::string level = std::string("{") + kPath + R"(, "boss2": true, "boss2_Positions": [[0, 2, 0]], "boss2_ballType": )";
  EXPECT_TRUE(LoadLevelText(level + "\"Sphere3\"}", "Level_14.json", std::nullopt).ok());
  // Hidden is a valid ball name, so the refusal comes from this boss's own rule and not from
  // parsing. The thrower boss1 has Hidden as its default.
  LevelLoadResult hidden = LoadLevelText(level + "\"Hidden\"}", "Level_14.json", std::nullopt);
  ASSERT_EQ(hidden.errors.size(), 1u);
  EXPECT_EQ(hidden.errors[0].field, "boss2_ballType");
}

TEST(LevelBosses, StandingAndTravellingBossesAndPropsAreCheckedForWhatWouldBreakTheGame) {
  // Three different points, all on the board, so cases built on them fail for no reason of their
  // own.
  constexpr const char* kTikiStops = R"("PositionA": [-2, 0], "PositionB": [0, 0.5], "PositionC": [2, 0])";
  struct Case {
    std::string fields;
    std::vector<std::string> errors;  // none: the level loads
  };
  const std::string tiki = std::string(R"("boss1plus": true, )") + kTikiStops;
  // Stops are compared even when some are missing, with the default point standing in. With all
  // three missing, B and C both equal A, which adds two errors to the three for missing fields. C
  // also equals B, but it is reported once, against A. With only C missing, its default differs
  // from A and B, so one error is left. The checks apply to bosses that are switched on: boss1 set
  // to false may carry "Trace". Movers have a wider board than bosses, 3.6 by 6.4 against 2.7 by
  // 5.5.
  const Case cases[] = {
      {R"("boss1": true, "boss3": true)", {}},
      {tiki, {}},
      {std::string(R"("boss1plus": false)"), {}},
      {R"("boss10": true, "PositionA10": [-2, 0], "PositionB10": [0, 0.5], "PositionC10": [2, 0])", {}},
      {R"("movers": [{"kind": "MovingEme", "stops": [[-2, -3], [0, -3.2], [2, -3]], "Flix_Pos2": true},
                     {"kind": "MovingPlatform", "stops": [[-1, -1], [1, -1]], "speed": 0.3}])",
       {}},
      // A travelling boss switched on needs all three of its stops, and three different ones.
      {R"("boss1plus": true, "PositionA": [-2, 0], "PositionB": [0, 0.5])", {"Level_12.json: PositionC: missing field"}},
      {R"("boss1plus": true)",
       {"Level_12.json: PositionA: missing field", "Level_12.json: PositionB: missing field",
        "Level_12.json: PositionC: missing field",
        "Level_12.json: PositionB: value out of range: the boss's stops must be three different points, and "
        "PositionB is the same point as PositionA",
        "Level_12.json: PositionC: value out of range: the boss's stops must be three different points, and "
        "PositionC is the same point as PositionA"}},
      {R"("boss10": true, "PositionA10": [-2, 0], "PositionB10": [-2, 0], "PositionC10": [2, 0])",
       {"Level_12.json: PositionB10: value out of range: the boss's stops must be three different points, and "
        "PositionB10 is the same point as PositionA10"}},
      // A boss off the board cannot be reached, nor seen.
      {R"("boss10": true, "PositionA10": [-2, 0], "PositionB10": [0, 6], "PositionC10": [2, 0])",
       {"Level_12.json: PositionB10: value out of range: (0, 6) is off the board (x within 2.7, y within 5.5 of the "
        "centre)"}},
      {R"("boss1": true, "boss1_Position": [3, 0])",
       {"Level_12.json: boss1_Position: value out of range: (3, 0) is off the board (x within 2.7, y within 5.5 of "
        "the centre)"}},
      {R"("boss3": true, "boss3_Position": [0, -6])",
       {"Level_12.json: boss3_Position: value out of range: (0, -6) is off the board (x within 2.7, y within 5.5 of "
        "the centre)"}},
      // A thrown ball joins a chain.
      {R"("boss1": true, "boss1_ballType": "Pusher")",
       {"Level_12.json: boss1_ballType: value out of range: the thrower throws balls that join a chain, not Pusher"}},
      {R"("boss1": false, "boss1_ballType": "Trace")", {}},
      {R"("movers": [{"kind": "MovingEme", "stops": [[-2, -3], [-2, -3]]}])",
       {"Level_12.json: movers[0].stops[1]: value out of range: the same point as the stop before it"}},
      {R"("movers": [{"kind": "MovingPlatform", "stops": [[-2, -3], [4, -3]]}])",
       {"Level_12.json: movers[0].stops[1]: value out of range: (4, -3) is off the board (x within 3.6, y within 6.4 "
        "of the centre)"}},
      {R"("movers": [{"kind": "MovingEme", "stops": [[-2, -3]]}])",
       {"Level_12.json: movers[0].stops: value out of range: 1 points (at least 2 needed)"}},
      {R"("movers": [{"stops": [[-2, -3], [2, -3]]}])", {"Level_12.json: movers[0].kind: missing field"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    const LevelLoadResult result = Load(c.fields);
    // The whole list is compared, so an extra error fails a case just as a missing one does.
    EXPECT_EQ(Errors(result), c.errors);
    // A level is usable exactly when its error list is empty.
    EXPECT_EQ(result.ok(), c.errors.empty());
  }
}

TEST(LevelBosses, TheMoversListIsRead) {
  const LevelLoadResult result =
      Load(R"("movers": [{"kind": "MovingPlatform", "stops": [[-1, -1], [1, -1.5]], "speed": 0.3},
                         {"kind": "MovingEme", "stops": [[-2, -3], [0, -3.2], [2, -3]], "Flix_Pos2": true}])");
  // Must stop the test on failure, because result.attacks is dereferenced next and holds a level
  // only after a successful load.
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(Errors(result));
  const std::vector<LevelMover>& movers = result.attacks->movers;
  ASSERT_EQ(movers.size(), 2u);
  EXPECT_EQ(movers[0].kind, LevelMover::Kind::MovingPlatform);
  ASSERT_EQ(movers[0].stops.size(), 2u);
  // The second stop, written as [1, -1.5]: the second number of a pair is y.
  EXPECT_FLOAT_EQ(movers[0].stops[1].y, -1.5f);
  EXPECT_EQ(movers[0].speed, 0.3f);
  EXPECT_FALSE(movers[0].Flix_Pos2);
  EXPECT_EQ(movers[1].kind, LevelMover::Kind::MovingEme);
  EXPECT_EQ(movers[1].stops.size(), 3u);
  // A mover without a written speed must stay distinguishable from one with a number, so that the
  // template's own speed can apply. The first mover shows the other case with 0.3.
  EXPECT_FALSE(movers[1].speed) << "the template's speed";
  EXPECT_TRUE(movers[1].Flix_Pos2);
}

}  // namespace
}  // namespace zindra
