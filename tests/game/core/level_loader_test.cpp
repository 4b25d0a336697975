#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "game/core/level_loader.h"

namespace zindra {
namespace {

using nlohmann::json;

const json kOnePath = {{"paths", json::array({{{"nodes", {{0, 0}, {1, 0}}}}})}};

TEST(LevelLoader, AnEmptyDocumentGivesEveryDefault) {
  LevelParse parse = ParseLevelJson(R"({"attacks": [{}], "itemConfig": {}})");
  ASSERT_TRUE(parse.errors.empty());
  const Attacks& a = parse.attacks;
  EXPECT_FLOAT_EQ(a.speed, 0.5f);
  EXPECT_EQ(a.numPaths, 1);
  EXPECT_EQ(a.maxSameBalls, 4);
  EXPECT_EQ(a.sameBallCoef, 200);
  EXPECT_EQ(a.numberChangeColorBallMax, 0);
  EXPECT_FLOAT_EQ(a.chanceSpawnChangeColorBall, 0.1f);
  EXPECT_TRUE(a.paths.empty());
  EXPECT_FALSE(a.quad);
  EXPECT_FALSE(a.IsKhien);
  EXPECT_EQ(a.shooterType, ShooterType::Rotate);
  EXPECT_EQ(a.score, 2000);
  EXPECT_EQ(a.numberShield, 0);
  EXPECT_EQ(a.pointShield, 1000);
  EXPECT_EQ(a.itemConfig.maxItems, 5);
  EXPECT_FLOAT_EQ(a.itemConfig.randomCoef, 30);
  EXPECT_EQ(a.itemConfig.minExplodeBalls, 4);
  EXPECT_FLOAT_EQ(a.itemConfig.gapTime, 11);
  EXPECT_EQ(a.ringProtectorOffset, (engine::Vec3{0, 0.5f, 0}));
  EXPECT_EQ(a.health, 5);
  EXPECT_EQ(a.healthchar, 5);
  EXPECT_FLOAT_EQ(a._bulletSpeed, 2);
  EXPECT_EQ(a.blockCharBulletType, NEW_BULLET_TYPE::None);
  EXPECT_FLOAT_EQ(a.boss1_FireInterval, 8);
  EXPECT_EQ(a.boss1_ballType, BallType::Hidden);
  EXPECT_FLOAT_EQ(a.boss1plus_EffectTime, 5);
  EXPECT_EQ(a.boss10_HeartStrength, 4);

  ASSERT_EQ(a.attacks.size(), 1u);
  const Attack& w = a.attacks[0];
  EXPECT_TRUE(w.listBalls.empty());
  EXPECT_EQ(w.KhoangCachBall, 10);
  EXPECT_EQ(w.ballFrom, 0);
  EXPECT_EQ(w.ballTo, 0);
  EXPECT_EQ(w.SoLuongMauBall, 5);
  EXPECT_EQ(w.IceCover, 4);
  EXPECT_FALSE(w.isRamdomIce);
  EXPECT_EQ(w.ProtectCover, 0);
}

TEST(LevelLoader, AnEmptyLevelIsRefusedOnlyForItsMissingPath) {
  LevelLoadResult result = LoadLevelText("{}", "Level_9.json", std::nullopt);
  EXPECT_FALSE(result.ok());
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].file, "Level_9.json");
  EXPECT_EQ(result.errors[0].field, "paths");
}

TEST(LevelLoader, ReadsEveryKindOfField) {
  LevelLoadResult result = LoadLevelText(R"({
    "speed": 0.8, "numPaths": 2, "IsKhien": true, "quad": "Background",
    "paths": [ {"nodes": [[0, 0], [1, 2, 3]]}, {"nodes": [[5, 5], [6, 6], [7, 5]]} ],
    "attacks": [ {"listBalls": "1 2i3"}, {"ballFrom": 3, "ballTo": 7, "isRamdomIce": true, "delay": 2.5} ],
    "shooterType": "Up", "cannonPosition": [0, -4.5], "itemConfig": {"gapTime": 3},
    "GemPosition": [[1, 1], [2, 2, 2]], "boss2_ballType": "Sphere4", "blockCharBulletType": "IceCover",
    "boss4_Positions": [[0, 1]], "boss4_HeartStrength": 2, "newBoss": "Boss"
  })", "f", std::set<std::string>{"Background", "Boss"});
  ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : FormatLevelError(result.errors[0]));
  const Attacks& a = *result.attacks;
  EXPECT_FLOAT_EQ(a.speed, 0.8f);
  EXPECT_EQ(a.numPaths, 2);
  EXPECT_TRUE(a.IsKhien);
  EXPECT_EQ(a.quad.name, "Background");
  ASSERT_EQ(a.paths.size(), 2u);
  EXPECT_EQ(a.paths[0], (PathNodeList{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_EQ(a.paths[1].size(), 3u);
  ASSERT_EQ(a.attacks.size(), 2u);
  EXPECT_EQ(a.attacks[0].listBalls, "1 2i3");
  EXPECT_EQ(a.attacks[1].ballTo, 7);
  EXPECT_TRUE(a.attacks[1].isRamdomIce);
  EXPECT_FLOAT_EQ(a.attacks[1].delay, 2.5f);
  EXPECT_EQ(a.shooterType, ShooterType::Up);
  EXPECT_EQ(a.cannonPosition, (engine::Vec3{0, -4.5f, 0}));
  EXPECT_FLOAT_EQ(a.itemConfig.gapTime, 3);
  EXPECT_EQ(a.itemConfig.maxItems, 5);
  EXPECT_EQ(a.GemPosition, (std::vector<engine::Vec3>{{1, 1, 0}, {2, 2, 2}}));
  EXPECT_EQ(a.boss2_ballType, BallType::Sphere4);
  EXPECT_EQ(a.blockCharBulletType, NEW_BULLET_TYPE::IceCover);
  EXPECT_EQ(a.boss4_Positions.size(), 1u);
  EXPECT_EQ(a.boss4_HeartStrength, 2);
  EXPECT_EQ(a.newBoss.name, "Boss");
}

TEST(LevelLoader, TheDocumentedExampleIsAValidLevel) {
  std::ifstream in(std::filesystem::path(ZINDRA_ASSETS_DIR) / ".." / "docs" / "levels.md");
  std::stringstream doc;
  doc << in.rdbuf();
  const std::string text = doc.str();
  size_t start = text.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  start += 8;
  const std::string example = text.substr(start, text.find("```", start) - start);
  LevelLoadResult result = LoadLevelText(example, "docs/levels.md", std::nullopt);
  EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : FormatLevelError(result.errors[0]));
}

// Each case changes one thing in a valid one-path level and must give exactly one error.
TEST(LevelLoader, EachKindOfErrorNamesItsFieldAndReason) {
  struct Case {
    const char* patch;
    const char* field;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"spede": 1})", "spede", "unknown field"},
      {R"({"itemConfig": {"max": 1}})", "itemConfig.max", "unknown field"},
      {R"({"attacks": [{}, {"ballfrom": 2}]})", "attacks[1].ballfrom", "unknown field"},
      {R"({"paths": [{"nodes": [[0, 0], [1, 0]], "closed": true}]})", "paths[0].closed", "unknown field"},
      {R"({"speed": "fast"})", "speed", "wrong type"},
      {R"({"numPaths": 1.5})", "numPaths", "wrong type"},
      {R"({"IsKhien": 1})", "IsKhien", "wrong type"},
      {R"({"quad": 7})", "quad", "wrong type"},
      {R"({"attacks": {}})", "attacks", "wrong type"},
      {R"({"attacks": [3]})", "attacks[0]", "wrong type"},
      {R"({"attacks": [{"listBalls": 12}]})", "attacks[0].listBalls", "wrong type"},
      {R"({"cannonPosition": [1]})", "cannonPosition", "wrong type"},
      {R"({"GemPosition": [[0, 0], [1, "a"]]})", "GemPosition[1]", "wrong type"},
      {R"({"paths": [{"nodes": [[0, 0], [1, 0, 0, 0]]}]})", "paths[0].nodes[1]", "wrong type"},
      {R"({"numPaths": 3})", "numPaths", "value out of range"},
      {R"({"numPaths": 99999999999})", "numPaths", "value out of range"},
      {R"({"speed": -0.1})", "speed", "value out of range"},
      {R"({"boss2_FireSpeed": -4})", "boss2_FireSpeed", "value out of range"},
      {R"({"attacks": [{"SoLuongMauBall": 0}]})", "attacks[0].SoLuongMauBall", "value out of range"},
      {R"({"attacks": [{"SoLuongMauBall": 6}]})", "attacks[0].SoLuongMauBall", "value out of range"},
      {R"({"attacks": [{"IceCover": 10}]})", "attacks[0].IceCover", "value out of range"},
      {R"({"chanceSpawnChangeColorBall": 1.5})", "chanceSpawnChangeColorBall", "value out of range"},
      {R"({"itemConfig": {"randomCoef": 101}})", "itemConfig.randomCoef", "value out of range"},
      {R"({"score": 0})", "score", "value out of range"},
      {R"({"cannonPosition": [1e9, 0]})", "cannonPosition", "value out of range"},
      {R"({"shooterType": "Sideways"})", "shooterType", "value out of range"},
      {R"({"boss2_ballType": "Purple"})", "boss2_ballType", "value out of range"},
      {R"({"paths": [{"nodes": [[0, 0]]}]})", "paths[0].nodes", "value out of range"},
      {R"({"paths": [{}]})", "paths[0].nodes", "missing field"},
      {R"({"numPaths": 2})", "paths", "value out of range"},
      {R"({"paths": []})", "paths", "value out of range"},
      {R"({"attacks": [{"ballFrom": 5, "ballTo": 4}]})", "attacks[0].ballTo", "value out of range"},
      {R"({"time_min": 3, "time_max": 2})", "time_max", "value out of range"},
      {R"({"numberChangeColorBallMax": 2})", "changeColorRate", "value out of range"},
      {R"({"attacks": [{}, {}, {"listBalls": "1 2 3i 4"}]})", "attacks[2].listBalls",
       "malformed spawn token \"3i\" (token 3"},
      {R"({"quad": "Nowhere"})", "quad", "unknown template \"Nowhere\""},
      {R"({"newBlockChar": "Nobody"})", "newBlockChar", "unknown template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    json level = kOnePath;
    level.update(json::parse(c.patch));
    LevelLoadResult result = LoadLevelText(level.dump(), "Level_5.json", std::set<std::string>{"Background"});
    EXPECT_FALSE(result.ok());
    ASSERT_EQ(result.errors.size(), 1u) << FormatLevelError(result.errors[0]);
    EXPECT_EQ(result.errors[0].file, "Level_5.json");
    EXPECT_EQ(result.errors[0].field, c.field);
    EXPECT_NE(result.errors[0].reason.find(c.reason), std::string::npos) << result.errors[0].reason;
  }
}

TEST(LevelLoader, DocumentsThatAreNotALevelObjectGiveOneRootError) {
  const char* texts[] = {"", "{", "[]", "42", "\"Level\"", "{\"speed\": 1e400}", "{\"quad\": \"\xff\"}",
                         "{\"speed\": 1} trailing"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    LevelParse parse = ParseLevelJson(text, "f");
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0].field, "(root)");
    for (char ch : parse.errors[0].reason) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f);
  }
}

TEST(LevelLoader, ReportsEveryErrorAndKeepsDefaultsWhereAFieldIsBad) {
  LevelParse parse = ParseLevelJson(R"({"speed": -1, "numPaths": "two", "score": 500, "oops": 0})");
  EXPECT_EQ(parse.errors.size(), 3u);
  EXPECT_FLOAT_EQ(parse.attacks.speed, 0.5f);
  EXPECT_EQ(parse.attacks.numPaths, 1);
  EXPECT_EQ(parse.attacks.score, 500);
}

TEST(LevelLoader, FileErrors) {
  auto dir = std::filesystem::path(ZINDRA_TEST_BINARY_DIR) / "level_loader_test";
  std::filesystem::create_directories(dir);
  {
    std::ofstream big(dir / "Level_1.json");
    big << std::string(kMaxLevelFileBytes + 1, ' ');
  }
  EXPECT_NE(LoadLevelFile(dir / "Level_1.json", std::nullopt).errors.at(0).reason.find("too large"),
            std::string::npos);
  EXPECT_FALSE(LoadLevelFile(dir / "Level_404.json", std::nullopt).ok());
  EXPECT_FALSE(LoadLevelFile(dir, std::nullopt).ok());
  std::filesystem::remove_all(dir);
}

// Random bytes and random damage to a real level file: always a result, never a crash, and
// a level is ready exactly when it has no errors.
TEST(LevelLoader, SurvivesRandomAndMutatedInput) {
  std::ifstream in(LevelFilePath(DefaultLevelsDir(), 2));
  std::stringstream text;
  text << in.rdbuf();
  const std::string valid = text.str();
  ASSERT_FALSE(valid.empty());
  ASSERT_TRUE(LoadLevelText(valid, "Level_2.json", std::nullopt).ok());

  engine::RandomGenerator random(20240611);
  const std::string punctuation = "{}[]:,\"-.0123456789eE truefalsnl\\";
  auto check = [](const std::string& input) {
    LevelLoadResult result = LoadLevelText(input, "fuzz", std::set<std::string>{"Background"});
    EXPECT_EQ(result.ok(), result.errors.empty());
  };

  for (int round = 0; round < 300; ++round) {
    std::string bytes(static_cast<size_t>(random.Range(0, 200)), '\0');
    for (char& c : bytes) c = static_cast<char>(random.Range(0, 256));
    check(bytes);
  }
  for (int round = 0; round < 1500; ++round) {
    std::string mutated = valid;
    int edits = random.Range(1, 6);
    for (int e = 0; e < edits && !mutated.empty(); ++e) {
      auto at = static_cast<size_t>(random.Range(0, static_cast<int>(mutated.size())));
      switch (random.Range(0, 4)) {
        case 0: mutated[at] = punctuation[static_cast<size_t>(random.Range(0, static_cast<int>(punctuation.size())))]; break;
        case 1: mutated.erase(at, static_cast<size_t>(random.Range(1, 20))); break;
        case 2: mutated.insert(at, 1, punctuation[static_cast<size_t>(random.Range(0, static_cast<int>(punctuation.size())))]); break;
        default: mutated.resize(at); break;
      }
    }
    check(mutated);
  }
  // Well-formed JSON with values of the wrong shape in random places.
  const json shapes[] = {nullptr, true, -1, 0, 3, 1e30, -2.5, "", "i", "1 2i", json::array(), json::object(),
                         json::array({1, 2}), json::array({json::array({0, 0}), json::array({1})})};
  json level = json::parse(valid);
  std::vector<std::string> keys;
  for (auto it = level.begin(); it != level.end(); ++it) keys.push_back(it.key());
  for (const char* extra : {"health", "boss1_ballType", "time_max", "attacks", "paths", "itemConfig"}) keys.push_back(extra);
  for (int round = 0; round < 500; ++round) {
    json mutated = level;
    const std::string& key = keys[static_cast<size_t>(random.Range(0, static_cast<int>(keys.size())))];
    const json& shape = shapes[static_cast<size_t>(random.Range(0, static_cast<int>(std::size(shapes))))];
    if (random.Range(0, 2) == 0 && mutated[key].is_array() && !mutated[key].empty())
      mutated[key][0] = shape;
    else
      mutated[key] = shape;
    check(mutated.dump());
  }
}

}  // namespace
}  // namespace zindra
