#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/core/level_validator.h"

namespace zindra {
namespace {

TEST(LevelValidator, TemplateNamesAreCheckedAgainstTheKnownSet) {
  Attacks level;
  level.quad.name = "Background";
  level.newBoss.name = "BossA";
  level.SpawnOtherBoss.name = "BossB";
  level.newBlockChar.name = "Block";
  const std::set<std::string> known = {"Background", "BossA"};

  std::vector<LevelError> errors = CheckTemplateNames(level, "f", known);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].field, "SpawnOtherBoss");
  EXPECT_EQ(errors[1].field, "newBlockChar");

  // No names in force (nothing registered yet): the names cannot be judged.
  level.paths = {{{0, 0}, {1, 0}}};
  EXPECT_TRUE(ValidateLevel(level, "f", std::nullopt).empty());
  // An empty name is "no template", never an unknown one.
  EXPECT_TRUE(CheckTemplateNames(Attacks{}, "f", {}).empty());
}

class LevelFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(ZINDRA_TEST_BINARY_DIR) / "level_folder_test";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  std::filesystem::path dir_;
};

constexpr const char* kValid = R"({"paths": [{"nodes": [[0, 0], [1, 0]]}]})";

TEST_F(LevelFolder, CountsAndPrintsEveryErrorOfEveryFile) {
  Write("Level_1.json", kValid);
  Write("Level_2.json", R"({"paths": [{"nodes": [[0, 0], [1, 0]]}], "speed": -1, "colour": 2})");
  Write("Level_03.json", kValid);  // the game would never ask for this name
  Write("Level_4.json", "{");
  Write("notes.txt", "not a level");

  std::ostringstream out;
  EXPECT_EQ(CheckLevelFolder(dir_, out, std::nullopt), 4);

  std::vector<std::string> lines;
  std::istringstream read(out.str());
  for (std::string line; std::getline(read, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (dir_ / "Level_2.json").string() + ": speed: value out of range: -1 (allowed at least 0)");
  EXPECT_EQ(lines[1], (dir_ / "Level_2.json").string() + ": colour: unknown field");
  EXPECT_NE(lines[2].find("Level_4.json: (root): not valid JSON"), std::string::npos);
  EXPECT_NE(lines[3].find("Level_03.json: (file name): "), std::string::npos);
}

TEST_F(LevelFolder, AValidFolderHasNoErrorsAndPrintsNothing) {
  Write("Level_1.json", kValid);
  Write("Level_10.json", kValid);
  std::ostringstream out;
  EXPECT_EQ(CheckLevelFolder(dir_, out, std::set<std::string>{}), 0);
  EXPECT_TRUE(out.str().empty());
}

TEST_F(LevelFolder, AMissingOrEmptyFolderIsAnError) {
  std::ostringstream out;
  EXPECT_EQ(CheckLevelFolder(dir_, out, std::nullopt), 1);
  EXPECT_EQ(CheckLevelFolder(dir_ / "missing", out, std::nullopt), 1);
}

TEST(ShippedLevels, AllPassTheCheck) {
  std::ostringstream out;
  EXPECT_EQ(CheckLevelFolder(DefaultLevelsDir(), out, std::nullopt), 0) << out.str();
  // The first levels have one path; two paths come in with level 5.
  for (int level = 1; level <= 10; ++level) {
    LevelLoadResult result = LoadLevel(level);
    ASSERT_TRUE(result.ok()) << level;
    EXPECT_EQ(result.attacks->numPaths, level < 5 ? 1 : result.attacks->numPaths) << level;
    EXPECT_EQ(static_cast<int>(result.attacks->paths.size()), result.attacks->numPaths) << level;
    EXPECT_FALSE(result.attacks->attacks.empty()) << level;
  }
  EXPECT_EQ(LoadLevel(5).attacks->numPaths, 2);
}

}  // namespace
}  // namespace zindra
