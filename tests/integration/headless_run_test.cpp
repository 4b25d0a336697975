#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/level_loader.h"
#include "tests/integration/zindra_process.h"

// The zindra program run headless the way scripts run it: what it prints and how it exits.

namespace zindra {
namespace {

using nlohmann::json;
using testing::Quoted;
using testing::RunZindra;
using testing::TempFolder;

// The result line: the last line on stdout.
json ResultLine(const testing::ZindraRun& run) {
  std::istringstream out(run.out);
  std::string line, last;
  while (std::getline(out, line))
    if (!line.empty()) last = line;
  return json::parse(last, nullptr, /*allow_exceptions=*/false);
}

// A level that cannot be loaded has nothing to play and would never get a result: the run
// ends before its first frame, names each error on stderr and exits non-zero, while stdout
// still has a result line a script can read.
TEST(HeadlessRun, AnUnplayableLevelEndsAtOnceWithItsReasonsAndAFailingStatus) {
  struct Case {
    const char* what;
    const char* fileText;  // null: no Level_11.json at all
    const char* reason;
  } cases[] = {
      {"missing", nullptr, ": (root): cannot read the file: no such file"},
      {"not JSON", "{ \"paths\": oops", ": (root): not valid JSON"},
      {"a billion balls",
       R"({"paths": [{"nodes": [[0, 0], [1, 0]]}], "attacks": [{"ballFrom": 1000000000, "ballTo": 1000000000}]})",
       ": attacks[0].ballFrom: value out of range: 1000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder levels("zindra-levels");
    // Level 1 is there and fine: only the level asked for counts.
    std::filesystem::copy_file(LevelFilePath(DefaultLevelsDir(), 1), LevelFilePath(levels.path(), 1));
    if (c.fileText) std::ofstream(LevelFilePath(levels.path(), 11)) << c.fileText;

    const testing::ZindraRun run = RunZindra("--headless --level 11 --levels " + Quoted(levels.path()));
    EXPECT_EQ(run.status, 3) << run.err;
    const json line = ResultLine(run);
    ASSERT_TRUE(line.is_object()) << run.out;
    EXPECT_EQ(line["result"], "unplayable");
    EXPECT_EQ(line["level"], 11);
    EXPECT_EQ(line["frames"], 0) << "not one frame of the hour a headless level may run";
    EXPECT_NE(run.err.find("zindra: level 11 cannot be played:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(LevelFilePath(levels.path(), 11).string() + c.reason), std::string::npos) << run.err;
  }
}

// Frames in the trace file, by frame number.
std::vector<json> ReadTrace(const std::filesystem::path& file) {
  std::vector<json> frames;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) frames.push_back(json::parse(line));
  return frames;
}

// A short, quick path the built-in player cannot keep up with: it declines the continue
// offer and loses in about twelve seconds; after that the chains go on pouring into the hole
// and the wave-closing pushers reach the front, which would score during play.
constexpr const char* kQuickLoss = R"({
  "speed": 2,
  "paths": [{"nodes": [[-3, 6], [3, 6], [3, 3], [-3, 3], [-3, 0.5], [2, 0.5]]}],
  "cannonPosition": [0, -4.8],
  "attacks": [{"ballFrom": 8, "ballTo": 8}, {"ballFrom": 8, "ballTo": 8}, {"ballFrom": 8, "ballTo": 8},
              {"ballFrom": 8, "ballTo": 8}]
})";

// With --frames past the result, the line still gives the level's figures at its result:
// the same as a run that stopped there, and the same as the trace showed at that frame,
// though the board kept changing afterwards. The score is final at the result: what the
// board does afterwards earns nothing.
TEST(HeadlessRun, FramesPastTheResultKeepTheFiguresOfTheResult) {
  TempFolder folder("zindra-quick-loss");
  std::ofstream(LevelFilePath(folder.path(), 1)) << kQuickLoss;
  const std::string level = "--headless --bot --seed 1 --level 1 --levels " + Quoted(folder.path());

  const testing::ZindraRun toResult = RunZindra(level);
  ASSERT_EQ(toResult.status, 0) << toResult.err;
  const json atResult = ResultLine(toResult);
  ASSERT_EQ(atResult["result"], "lost") << toResult.out;
  const int resultFrame = atResult["frames"];

  const int frames = resultFrame + 700;
  const std::filesystem::path traceFile = folder / "trace.jsonl";
  const testing::ZindraRun longer =
      RunZindra(level + " --frames " + std::to_string(frames) + " --trace " + Quoted(traceFile));
  ASSERT_EQ(longer.status, 0) << longer.err;
  const json line = ResultLine(longer);
  EXPECT_EQ(line["frames"], frames);
  EXPECT_EQ(line["result"], "lost");
  for (const char* figure : {"score", "stars", "shots", "holes"}) EXPECT_EQ(line[figure], atResult[figure]) << figure;

  const std::vector<json> trace = ReadTrace(traceFile);
  ASSERT_EQ(static_cast<int>(trace.size()), frames);
  const json& traceAtResult = trace[static_cast<size_t>(resultFrame - 1)];
  ASSERT_EQ(traceAtResult["frame"], resultFrame);
  EXPECT_EQ(traceAtResult["score"], line["score"]);
  EXPECT_EQ(traceAtResult["holes"], line["holes"]);
  // Without this the test could not tell the figures at the result from the final ones.
  EXPECT_GT(trace.back()["holes"], traceAtResult["holes"]) << "the board went on after the result";
  EXPECT_EQ(trace.back()["score"], traceAtResult["score"]) << "the pushers reaching the front scored nothing";
}

// What the player took and spent: the line counts the items and star gems collected and
// the boosters used, and the trace shows each item while it lies on the board.
TEST(HeadlessRun, TheLineCountsPickUpsAndBoostersAndTheTraceShowsTheItems) {
  // Generous drops and a chain that soon nears the hole, so the bot has both to do.
  constexpr const char* kGenerous = R"({
    "speed": 1.3, "maxSameBalls": 3,
    "paths": [{"nodes": [[-3.4, 5.5], [3.4, 5.5], [3.4, 3.0], [-3.4, 3.0], [-3.4, 0.5], [1.5, 0.5]]}],
    "cannonPosition": [0, -4.8],
    "attacks": [{"ballFrom": 60, "ballTo": 60, "SoLuongMauBall": 3}],
    "itemConfig": {"maxItems": 50, "randomCoef": 100, "minExplodeBalls": 3, "gapTime": 0}})";
  TempFolder folder("zindra-generous");
  std::ofstream(LevelFilePath(folder.path(), 1)) << kGenerous;
  const std::filesystem::path traceFile = folder / "trace.jsonl";
  const testing::ZindraRun run = RunZindra("--headless --bot --seed 2 --level 1 --frames 2400 --levels " +
                                           Quoted(folder.path()) + " --trace " + Quoted(traceFile));
  ASSERT_EQ(run.status, 0) << run.err;
  const json line = ResultLine(run);
  EXPECT_GE(line["items"], 1) << run.out;
  EXPECT_GE(line["boosters"], 1) << run.out;
  EXPECT_GE(line["gems"], 0) << run.out;

  bool itemSeen = false;
  for (const json& frame : ReadTrace(traceFile)) {
    ASSERT_TRUE(frame.contains("items"));
    for (const json& item : frame["items"]) itemSeen = itemSeen || item["kind"].get<std::string>().starts_with("Item");
  }
  EXPECT_TRUE(itemSeen);
}

// --report-first-frame is for timing scripts (bench/first_frame.sh): the run ends right after
// its first frame with the time on stderr, before any shutdown or result line.
TEST(HeadlessRun, ReportFirstFrameEndsAfterTheFirstFrameWithItsTime) {
  const testing::ZindraRun run = RunZindra("--headless --level 1 --bot --frames 600 --report-first-frame");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("zindra: first frame on screen "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" ms after main() began, "), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "no result line: the run stops at its first frame";
}

}  // namespace
}  // namespace zindra
