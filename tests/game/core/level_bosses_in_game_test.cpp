// A level asking for a boss the game cannot play yet is refused, with the boss's field
// named, so neither the level check nor the game lets it start without its boss.

#include <gtest/gtest.h>

#include <string>

#include "game/core/level_loader.h"

namespace zindra {
namespace {

constexpr const char* kPath = R"("paths": [{"nodes": [[0, 0], [1, 0]]}])";

TEST(LevelBosses, EveryBossNotInTheGameIsRefusedByItsField) {
  struct Case {
    const char* field;
    const char* reason;
  } cases[] = {
      {"boss1", "this boss is not in the game yet"}, {"boss1plus", "this boss is not in the game yet"},
      {"boss3", "this boss is not in the game yet"}, {"boss10", "this boss is not in the game yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::string text = std::string("{") + kPath + ", \"" + c.field + "\": true}";
    LevelLoadResult result = LoadLevelText(text, "Level_12.json", std::nullopt);
    EXPECT_FALSE(result.ok());
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(FormatLevelError(result.errors[0]), std::string("Level_12.json: ") + c.field + ": " + c.reason);
    // Switched off, the same fields are harmless.
    const std::string off = std::string("{") + kPath + ", \"" + c.field + "\": false}";
    EXPECT_TRUE(LoadLevelText(off, "Level_12.json", std::nullopt).ok());
  }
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
  LevelLoadResult result = LoadLevelText(text, "Level_5.json", std::set<std::string>{"LanternBoss", "FrogBoss", "MossBlock"});
  EXPECT_TRUE(result.ok());
}

// A boss on stands jumps from stand to stand: switched on, it needs at least one.
TEST(LevelBosses, EveryBossOnStandsNeedsAStand) {
  for (const char* boss : {"boss2", "boss4", "boss6", "boss7"}) {
    SCOPED_TRACE(boss);
    const std::string on = std::string("{") + kPath + ", \"" + boss + "\": true";
    LevelLoadResult none = LoadLevelText(on + "}", "Level_14.json", std::nullopt);
    ASSERT_EQ(none.errors.size(), 1u);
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
  LevelLoadResult hidden = LoadLevelText(level + "\"Hidden\"}", "Level_14.json", std::nullopt);
  ASSERT_EQ(hidden.errors.size(), 1u);
  EXPECT_EQ(hidden.errors[0].field, "boss2_ballType");
}

}  // namespace
}  // namespace zindra
