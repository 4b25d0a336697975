#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/core/level_validator.h"
#include "tests/support/temp_folder.h"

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
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  // Each test process has a folder of its own: CTest runs these tests side by side.
  testing::TempFolder folder_{"zindra-level-folder"};
  const std::filesystem::path& dir_ = folder_.path();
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
  EXPECT_EQ(lines[0], (dir_ / "Level_2.json").string() + ": speed: value out of range: -1 (allowed 0 to 10)");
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

// A level name that is not a plain file is reported, not waited on (a FIFO's open would wait
// for a writer) and not read as a folder.
TEST_F(LevelFolder, AFifoOrAFolderUnderALevelNameIsReportedNotWaitedOn) {
  ASSERT_EQ(::mkfifo((dir_ / "Level_1.json").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "Level_2.json");
  Write("Level_3.json", kValid);

  std::ostringstream out;
  EXPECT_EQ(CheckLevelFolder(dir_, out, std::nullopt), 2) << out.str();
  EXPECT_NE(out.str().find((dir_ / "Level_1.json").string() + ": (root): cannot read the file: a FIFO"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find((dir_ / "Level_2.json").string() + ": (root): cannot read the file: a folder"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("Level_3.json"), std::string::npos) << out.str();

  LevelLoadResult fifo = LoadLevelFile(dir_ / "Level_1.json", std::nullopt);
  EXPECT_FALSE(fifo.ok());
  ASSERT_EQ(fifo.errors.size(), 1u);
  EXPECT_EQ(fifo.errors[0].field, "(root)");
}

TEST_F(LevelFolder, AMissingOrEmptyFolderIsAnError) {
  std::ostringstream out;
  EXPECT_EQ(CheckLevelFolder(dir_, out, std::nullopt), 1);
  EXPECT_EQ(CheckLevelFolder(dir_ / "missing", out, std::nullopt), 1);
}

TEST(ShippedLevels, AllPassTheCheck) {
  std::ostringstream out;
  EXPECT_EQ(CheckLevelFolder(DefaultLevelsDir(), out, std::nullopt), 0) << out.str();
  // The first levels have one path (the first boss level, 5, too); two paths come in with
  // level 6.
  for (int level = 1; level <= 13; ++level) {
    LevelLoadResult result = LoadLevel(level);
    ASSERT_TRUE(result.ok()) << level;
    EXPECT_EQ(result.attacks->numPaths, level < 6 ? 1 : result.attacks->numPaths) << level;
    EXPECT_EQ(static_cast<int>(result.attacks->paths.size()), result.attacks->numPaths) << level;
    EXPECT_FALSE(result.attacks->attacks.empty()) << level;
  }
  EXPECT_EQ(LoadLevel(6).attacks->numPaths, 2);
  // The boss levels.
  for (int level : {5, 10, 25, 60}) EXPECT_TRUE(LoadLevel(level).attacks->newBoss) << level;
}

}  // namespace
}  // namespace zindra
