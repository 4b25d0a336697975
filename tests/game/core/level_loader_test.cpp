/*
 * Checks the way from a level's JSON text or file to a usable Attacks value, or to a list of
 * errors that each name file, field and reason. ParseLevelJson reads fields and fills in defaults;
 * LoadLevelText also applies the rules for a playable level, such as having a path; LoadLevelFile
 * adds the checks on the file itself. Most tests patch one small valid level, so that the errors
 * they see come from the patch. The later tests cover the numeric limits from both sides and then
 * feed in damaged input.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "game/core/level_loader.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

using nlohmann::json;

// The smallest level that loads: one path of two nodes. json::array spells out the list, because
// nlohmann turns a braced list of pairs that start with a string into an object.
const json kOnePath = {{"paths", json::array({{{"nodes", {{0, 0}, {1, 0}}}}})}};

// Parsing alone does not ask for a path, so this text gives no errors although it would not load
// as a level. The single empty wave is there so that the defaults of a wave can be read too.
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
  // The name passed in is used just to label errors; no file of that name is read.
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
  // Both template names used by the level, Background and Boss, are in the set passed above; a
  // name outside it would be an error.
  ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : FormatLevelError(result.errors[0]));
  const Attacks& a = *result.attacks;
  EXPECT_FLOAT_EQ(a.speed, 0.8f);
  EXPECT_EQ(a.numPaths, 2);
  EXPECT_TRUE(a.IsKhien);
  EXPECT_EQ(a.quad.name, "Background");
  ASSERT_EQ(a.paths.size(), 2u);
  // A node of two numbers gets z = 0, and one of three keeps its own z.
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
  // Giving one field of itemConfig leaves the others at their defaults: gapTime becomes 3 while
  // maxItems stays 5.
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
  // Also catches a document that could not be opened: the text is then empty and the fence is not
  // found. Going on with npos would make the arithmetic below meaningless.
  ASSERT_NE(start, std::string::npos);
  // Skips the opening fence itself: three backticks, four letters and the newline make 8
  // characters.
  start += 8;
  // The search for the closing fence begins after the opening one, which would otherwise be found
  // again.
  const std::string example = text.substr(start, text.find("```", start) - start);
  LevelLoadResult result = LoadLevelText(example, "docs/levels.md", std::nullopt);
  EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : FormatLevelError(result.errors[0]));
}

// Each case changes one thing in a valid one-path level and must give exactly one error.
TEST(LevelLoader, EachKindOfErrorNamesItsFieldAndReason) {
  // The patch is JSON text laid over the valid level, field is the exact path expected in the
  // error, and reason is a part of the expected message.
  struct Case {
    const char* patch;
    const char* field;
    const char* reason;
  };
  // Some cases need a second look. A key that is not a plain name is shown quoted in brackets, as
  // in itemConfig["gap Time"], with control characters still escaped. 99999999999 does not fit a
  // 32-bit int but is still a whole number, so it is out of range and not of the wrong type. Where
  // two fields disagree, the error stands on one of them: numPaths 2 with a single path is
  // reported at paths, and a numberChangeColorBallMax of 2 without a rate at changeColorRate.
  const Case cases[] = {
      {R"({"spede": 1})", "spede", "unknown field"},
      {R"({"itemConfig": {"max": 1}})", "itemConfig.max", "unknown field"},
      {R"({"attacks": [{}, {"ballfrom": 2}]})", "attacks[1].ballfrom", "unknown field"},
      {R"({"paths": [{"nodes": [[0, 0], [1, 0]], "closed": true}]})", "paths[0].closed", "unknown field"},
      {R"({"": 1})", R"([""])", "unknown field"},
      {R"({"itemConfig": {"gap Time": 1}})", R"(itemConfig["gap Time"])", "unknown field"},
      {R"({"attacks": [{"a.b\u0001": 1}]})", R"(attacks[0]["a.b\u0001"])", "unknown field"},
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
    // update replaces whole top-level values. A patch with "paths" therefore throws away the valid
    // path, while any other patch keeps it and adds no error about a missing path.
    level.update(json::parse(c.patch));
    LevelLoadResult result = LoadLevelText(level.dump(), "Level_5.json", std::set<std::string>{"Background"});
    EXPECT_FALSE(result.ok());
    ASSERT_EQ(result.errors.size(), 1u) << FormatLevelError(result.errors[0]);
    EXPECT_EQ(result.errors[0].file, "Level_5.json");
    EXPECT_EQ(result.errors[0].field, c.field);
    // Looks for the text anywhere in the reason, since many messages go on with details such as
    // the value or the allowed range.
    EXPECT_NE(result.errors[0].reason.find(c.reason), std::string::npos) << result.errors[0].reason;
  }
}

TEST(LevelLoader, DocumentsThatAreNotALevelObjectGiveOneRootError) {
  // Besides broken or non-object JSON, the list has a number too large for a double (1e400), a
  // byte that is not valid UTF-8, and text after the end of the object.
  const char* texts[] = {"", "{", "[]", "42", "\"Level\"", "{\"speed\": 1e400}", "{\"quad\": \"\xff\"}",
                         "{\"speed\": 1} trailing"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    LevelParse parse = ParseLevelJson(text, "f");
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0].field, "(root)");
    // The reason must be printable ASCII, so a raw byte such as 0xff from the input may not be
    // copied into the message.
    for (char ch : parse.errors[0].reason) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f);
  }
}

TEST(LevelLoader, ReportsEveryErrorAndKeepsDefaultsWhereAFieldIsBad) {
  // Three fields are bad: speed is negative, numPaths is a string and oops is unknown. The valid
  // score between them must still be read, so one error does not end the parse.
  LevelParse parse = ParseLevelJson(R"({"speed": -1, "numPaths": "two", "score": 500, "oops": 0})");
  EXPECT_EQ(parse.errors.size(), 3u);
  EXPECT_FLOAT_EQ(parse.attacks.speed, 0.5f);
  EXPECT_EQ(parse.attacks.numPaths, 1);
  EXPECT_EQ(parse.attacks.score, 500);
}

// Whatever stands under a level's name, the load gives one clear error on the file as a whole.
TEST(LevelLoader, FileErrors) {
  testing::TempFolder dir("zindra-level-files");
  // One byte over the limit. The content is just spaces, which would fail as JSON too, so the
  // reason checked below shows that the size was tested first.
  std::ofstream(dir / "Level_1.json") << std::string(kMaxLevelFileBytes + 1, ' ');
  std::filesystem::create_directory(dir / "Level_2.json");
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
  // loader that opened the file before looking at its kind would hang this test rather than fail
  // it.
  ASSERT_EQ(::mkfifo((dir / "Level_3.json").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {{"Level_1.json", "file too large: 1048577 bytes (at most 1048576)"},
               {"Level_2.json", "cannot read the file: a folder"},
               {"Level_3.json", "cannot read the file: a FIFO"},
               {"Level_404.json", "cannot read the file: no such file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelLoadResult result = LoadLevelFile(dir / c.name, std::nullopt);
    EXPECT_FALSE(result.ok());
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].file, (dir / c.name).string());
    EXPECT_EQ(result.errors[0].field, "(root)");
    // rfind with position 0 matches only at the start, so this is a prefix check and the message
    // may continue after it.
    EXPECT_EQ(result.errors[0].reason.rfind(c.reason, 0), 0u) << result.errors[0].reason;
  }
}

// A level whose waves hold `ballsPerWave` random balls each.
json Waves(int count, int ballsPerWave) {
  json waves = json::array();
  // Equal bounds leave nothing to chance: the wave counts as exactly ballsPerWave balls.
  for (int i = 0; i < count; ++i) waves.push_back({{"ballFrom", ballsPerWave}, {"ballTo", ballsPerWave}});
  return waves;
}

// Puts one space between tokens and none at the ends: Tokens(3) gives "1 1 1".
std::string Tokens(int count, const char* token = "1") {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(i ? " " : "") + token;
  return text;
}

json Nodes(int count) {
  json nodes = json::array();
  // The points lie 0.01 apart on a line, so no two are equal, and the longest list that must load,
  // 300 nodes, ends at x = 2.99.
  for (int i = 0; i < count; ++i) nodes.push_back({i * 0.01, 0});
  return nodes;
}

// Lists of points are written in JSON just as path nodes are, so the same generator serves both.
json Points(int count) { return Nodes(count); }

// Counts, sizes, times and speeds past what any playable level needs are refused, each at
// its field, before the game could spawn, allocate or wait for them.
TEST(LevelLoader, NumbersPastWhatALevelCanPlayAreRefusedAtTheirField) {
  struct Case {
    const char* what;
    json patch;
    // The expected fields in the order of the errors. A patch can break more than one rule: 301 as
    // both ballFrom and ballTo gives two errors, and three paths give two that are both placed on
    // paths.
    std::vector<std::string> fields;
  };
  // Many cases sit just past a limit, such as 301 balls where 300 are allowed. Others pass each
  // single limit and break a total: four waves of 251 balls make 1004, over the 1000 of a level,
  // and 200 hidden plus 101 ice balls make 301, over the 300 special balls of a wave. The case for
  // colour-changing balls also sets changeColorRate, as the missing rate would otherwise be an
  // error of its own.
  const Case cases[] = {
      {"a billion balls", {{"attacks", {{{"ballFrom", 1000000000}, {"ballTo", 1000000000}}}}},
       {"attacks[0].ballFrom", "attacks[0].ballTo"}},
      {"balls per wave", {{"attacks", Waves(1, 301)}}, {"attacks[0].ballFrom", "attacks[0].ballTo"}},
      {"waves", {{"attacks", Waves(51, 1)}}, {"attacks"}},
      {"balls of all waves", {{"attacks", Waves(4, 251)}}, {"attacks"}},
      {"written balls", {{"attacks", {{{"listBalls", Tokens(301)}}}}}, {"attacks[0].listBalls"}},
      {"spawn string length", {{"attacks", {{{"listBalls", std::string(4097, 'n')}}}}}, {"attacks[0].listBalls"}},
      {"hidden balls", {{"attacks", {{{"numHidden", 301}}}}}, {"attacks[0].numHidden"}},
      {"black balls", {{"attacks", {{{"numBlack", 301}}}}}, {"attacks[0].numBlack"}},
      {"creature balls", {{"attacks", {{{"Convat", 301}}}}}, {"attacks[0].Convat"}},
      {"number balls", {{"attacks", {{{"ConSo", 301}}}}}, {"attacks[0].ConSo"}},
      {"ice balls", {{"attacks", {{{"Ice", 1000000}}}}}, {"attacks[0].Ice"}},
      {"protected balls", {{"attacks", {{{"Protect", 2147483647}}}}}, {"attacks[0].Protect"}},
      {"special balls together", {{"attacks", {{{"numHidden", 200}, {"Ice", 101}}}}}, {"attacks[0]"}},
      {"gap waypoint", {{"attacks", {{{"KhoangCachBall", 1510}}}}}, {"attacks[0].KhoangCachBall"}},
      {"wave delay", {{"attacks", {{{"delay", 3600.5}}}}}, {"attacks[0].delay"}},
      {"path nodes", {{"paths", {{{"nodes", Nodes(301)}}}}}, {"paths[0].nodes"}},
      {"paths", {{"paths", {{{"nodes", Nodes(2)}}, {{"nodes", Nodes(2)}}, {{"nodes", Nodes(2)}}}}}, {"paths", "paths"}},
      {"chain speed", {{"speed", 10.5}}, {"speed"}},
      {"run of a colour", {{"maxSameBalls", 301}}, {"maxSameBalls"}},
      {"colour weight", {{"sameBallCoef", 10001}}, {"sameBallCoef"}},
      {"colour-changing balls", {{"numberChangeColorBallMax", 1001}, {"changeColorRate", 4}}, {"numberChangeColorBallMax"}},
      {"balls between them", {{"minBallBetween2ColorBall", 1001}}, {"minBallBetween2ColorBall"}},
      {"colour change every frame", {{"numberChangeColorBallMax", 2}, {"changeColorRate", 0.01}}, {"changeColorRate"}},
      {"colour change rate", {{"changeColorRate", 3601}}, {"changeColorRate"}},
      {"shields", {{"SoLuongKhien", 101}}, {"SoLuongKhien"}},
      {"shield wait", {{"time_max", 7200}}, {"time_max"}},
      {"items", {{"itemConfig", {{"maxItems", 101}}}}, {"itemConfig.maxItems"}},
      {"item explosion", {{"itemConfig", {{"minExplodeBalls", 1001}}}}, {"itemConfig.minExplodeBalls"}},
      {"item gap", {{"itemConfig", {{"gapTime", 3601}}}}, {"itemConfig.gapTime"}},
      {"star gems", {{"GemPosition", Points(51)}}, {"GemPosition"}},
      {"score", {{"score", 10000001}}, {"score"}},
      {"shield points", {{"pointShield", 10000001}}, {"pointShield"}},
      {"shield count", {{"numberShield", 101}}, {"numberShield"}},
      {"boss health", {{"health", 1001}}, {"health"}},
      {"boss skin", {{"HealthSkin3", 1001}}, {"HealthSkin3"}},
      {"block health", {{"healthchar", 1001}}, {"healthchar"}},
      {"heart strength", {{"boss7_HeartStrength", 1001}}, {"boss7_HeartStrength"}},
      {"boss speed", {{"movingSpeed", 51}}, {"movingSpeed"}},
      {"bullet speed", {{"_bulletSpeed", 51}}, {"_bulletSpeed"}},
      {"fire speed", {{"boss10_FireSpeed", 51}}, {"boss10_FireSpeed"}},
      {"fire every frame", {{"boss1_FireInterval", 0.01}}, {"boss1_FireInterval"}},
      {"fire interval", {{"boss4_FireInterval", 3601}}, {"boss4_FireInterval"}},
      {"effect time", {{"boss1plus_EffectTime", 3601}}, {"boss1plus_EffectTime"}},
      {"idle time", {{"movingIdle", 3601}}, {"movingIdle"}},
      {"boss route", {{"worldMovingPoints", Points(51)}}, {"worldMovingPoints"}},
      {"boss spots", {{"boss6_Positions", Points(51)}}, {"boss6_Positions"}},
      {"rotation", {{"boss3_Rotation", 361}}, {"boss3_Rotation"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = kOnePath;
    level.update(c.patch);
    LevelLoadResult result = LoadLevelText(level.dump(), "Level_5.json", std::nullopt);
    EXPECT_FALSE(result.ok());
    std::vector<std::string> fields;
    for (const LevelError& e : result.errors) {
      fields.push_back(e.field);
      // Every one of these must be refused for its range; a wrong type or an unknown field would
      // mean that the case itself is written wrongly.
      EXPECT_EQ(e.reason.rfind("value out of range: ", 0), 0u) << FormatLevelError(e);
    }
    EXPECT_EQ(fields, c.fields);
  }
}

// The bounds themselves are allowed: a level at every limit loads.
TEST(LevelLoader, ALevelAtEveryLimitStillLoads) {
  // 2 x 300 random, 100 written and 300 special balls: the whole level's 1000.
  json waves = Waves(2, 300);
  // Each token carries nine layers of ice and nine of protection. A hundred tokens of five
  // characters with 99 spaces make 599 characters, well inside the limit on the length of the
  // string.
  waves.push_back({{"listBalls", Tokens(100, "2i9p9")}, {"delay", 3600}, {"KhoangCachBall", 1509}});
  // Six kinds of 50 each make 300, the most special balls one wave may have.
  waves.push_back({{"numHidden", 50}, {"numBlack", 50}, {"Convat", 50}, {"ConSo", 50}, {"Ice", 50}, {"Protect", 50}});
  // Brings the number of waves to 50: two random, one written, one special and these 46. Empty
  // waves add no balls, so the total stays at 1000.
  for (int i = 0; i < 46; ++i) waves.push_back(json::object());
  // Low ends are covered as well as high ones: changeColorRate and fireDelay are 0.05, where 0.01
  // is refused for the rate, and boss3_Rotation is -360.
  json level = {{"paths", {{{"nodes", Nodes(300)}}}},
                {"attacks", waves},
                {"speed", 10},
                {"maxSameBalls", 300},
                {"sameBallCoef", 10000},
                {"numberChangeColorBallMax", 1000},
                {"minBallBetween2ColorBall", 1000},
                {"changeColorRate", 0.05},
                {"IsKhien", true},
                {"SoLuongKhien", 100},
                {"time_max", 3600},
                {"itemConfig", {{"maxItems", 100}, {"minExplodeBalls", 1000}, {"gapTime", 3600}}},
                {"GemPosition", Points(50)},
                {"score", 10000000},
                {"health", 1000},
                {"movingSpeed", 50},
                {"fireDelay", 0.05},
                {"boss3_Rotation", -360},
                {"boss7_Positions", Points(50)},
                {"boss7_HeartStrength", 1000}};
  LevelLoadResult result = LoadLevelText(level.dump(), "Level_5.json", std::nullopt);
  // errors.at(0) is evaluated only when the assertion fails, so an empty list does no harm on
  // success.
  ASSERT_TRUE(result.ok()) << FormatLevelError(result.errors.at(0));
  EXPECT_EQ(result.attacks->attacks.size(), 50u);
  EXPECT_EQ(result.attacks->paths[0].size(), 300u);
}

// Random bytes and random damage to a real level file: always a result, never a crash, and
// a level is ready exactly when it has no errors.
TEST(LevelLoader, SurvivesRandomAndMutatedInput) {
  std::ifstream in(LevelFilePath(DefaultLevelsDir(), 2));
  std::stringstream text;
  text << in.rdbuf();
  const std::string valid = text.str();
  // An unreadable file would leave the text empty, and the mutation rounds below would then have
  // nothing to change.
  ASSERT_FALSE(valid.empty());
  // The untouched level must load, so that the mutations start from input which gets through the
  // whole loader.
  ASSERT_TRUE(LoadLevelText(valid, "Level_2.json", std::nullopt).ok());

  // The fixed seed repeats the same inputs on each run, so a failing round can be reproduced.
  engine::RandomGenerator random(20240611);
  // Characters that JSON itself uses, including the letters of true, false and null. Edits drawn
  // from them often leave text that gets further into the parser than random bytes would.
  const std::string punctuation = "{}[]:,\"-.0123456789eE truefalsnl\\";
  // Either outcome is accepted, since a mutated level may still be valid. What must hold is that
  // the load returns and that ok() agrees with the list of errors.
  auto check = [](const std::string& input) {
    LevelLoadResult result = LoadLevelText(input, "fuzz", std::set<std::string>{"Background"});
    EXPECT_EQ(result.ok(), result.errors.empty());
  };

  for (int round = 0; round < 300; ++round) {
    std::string bytes(static_cast<size_t>(random.Range(0, 200)), '\0');
    // Covers all 256 byte values, zero bytes and invalid UTF-8 among them.
    for (char& c : bytes) c = static_cast<char>(random.Range(0, 256));
    check(bytes);
  }
  for (int round = 0; round < 1500; ++round) {
    std::string mutated = valid;
    int edits = random.Range(1, 6);
    // Truncating or erasing can leave the string empty before all edits are made. The loop then
    // stops, because there is no position left to pick.
    for (int e = 0; e < edits && !mutated.empty(); ++e) {
      // Used as an index, so it has to stay below the size; this relies on Range leaving out its
      // upper bound.
      auto at = static_cast<size_t>(random.Range(0, static_cast<int>(mutated.size())));
      switch (random.Range(0, 4)) {
        case 0: mutated[at] = punctuation[static_cast<size_t>(random.Range(0, static_cast<int>(punctuation.size())))]; break;
        // The count may run past the end, in which case erase removes just what is there.
        case 1: mutated.erase(at, static_cast<size_t>(random.Range(1, 20))); break;
        case 2: mutated.insert(at, 1, punctuation[static_cast<size_t>(random.Range(0, static_cast<int>(punctuation.size())))]); break;
        // Cuts the text off at the chosen place, like a file that was only partly written.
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
  // Adds fields that the level may not have. One that it does have is then listed twice, which
  // just makes it more likely to be picked.
  for (const char* extra : {"health", "boss1_ballType", "time_max", "attacks", "paths", "itemConfig"}) keys.push_back(extra);
  for (int round = 0; round < 500; ++round) {
    // Starts again from the undamaged level, so each round has a single wrong value.
    json mutated = level;
    const std::string& key = keys[static_cast<size_t>(random.Range(0, static_cast<int>(keys.size())))];
    const json& shape = shapes[static_cast<size_t>(random.Range(0, static_cast<int>(std::size(shapes))))];
    // About half the rounds replace just the first element of a list, which puts the wrong shape
    // one level deeper. If the key is absent, mutated[key] creates it as null; that is not an
    // array, so the else branch then fills it.
    if (random.Range(0, 2) == 0 && mutated[key].is_array() && !mutated[key].empty())
      mutated[key][0] = shape;
    else
      mutated[key] = shape;
    // Dumped back to text, so the input is well-formed JSON and the checks on types and ranges are
    // what gets exercised.
    check(mutated.dump());
  }
}

}  // namespace
}  // namespace zindra
