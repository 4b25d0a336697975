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
      {"boss1", "this boss is not in the game yet"},    {"boss1plus", "this boss is not in the game yet"},
      {"boss2", "this boss is not in the game yet"},    {"boss3", "this boss is not in the game yet"},
      {"boss4", "this boss is not in the game yet"},    {"boss6", "this boss is not in the game yet"},
      {"boss7", "this boss is not in the game yet"},    {"boss10", "this boss is not in the game yet"},
      {"ringProtection", "the boss's ring is not in the game yet"},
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

TEST(LevelBosses, TheConfigurableBossAndItsBlockCharacterAreInTheGame) {
  const std::string text = std::string("{") + kPath +
                           R"(, "newBoss": "LanternBoss", "SpawnOtherBoss": "FrogBoss", "newBlockChar": "MossBlock",
                               "HaveSkin": true, "health": 12})";
  LevelLoadResult result = LoadLevelText(text, "Level_5.json", std::set<std::string>{"LanternBoss", "FrogBoss", "MossBlock"});
  EXPECT_TRUE(result.ok());
}

}  // namespace
}  // namespace zindra
