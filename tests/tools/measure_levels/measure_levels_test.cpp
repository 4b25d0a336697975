// The tool as a script runs it: its exit status and the files it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/shell_command.h"
#include "tests/tools/measure_levels/fake_zindra.h"

namespace measure {
namespace {

// The command joins stderr to stdout, so err holds both streams in one text. The status stays -1
// when the shell did not exit normally.
struct ToolRun {
  int status = -1;
  std::string err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The args go into the command unquoted so that the shell splits them into words; a caller that
// puts a path in them has to quote it first.
ToolRun Measure(const testing::FakeZindra& fake, const std::string& args) {
  const std::string command = Quoted(MEASURE_LEVELS_EXE) + " " + Quoted(fake.executable().string()) + " " +
                              Quoted(fake.levelsDir().string()) + " " + args + " 2>&1";
  const zindra::testing::ShellRun shell = zindra::testing::RunShellCommand(command);
  return {shell.status, shell.out};
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MeasureLevelsTest, RequireWinsFailsNamingTheLevelsNeverWon) {
  testing::FakeZindra fake;
  const ToolRun run = Measure(fake, "--levels 1-2 --seeds 2 --require-wins");
  // The fake wins level 1 and loses level 2 on any seed, so only level 2 may be named.
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("no win over 2 seeds: level 2"), std::string::npos) << run.err;
}

// Level 7 is first won on seed 5: more seeds give it the chance, a round of --seeds at a time.
TEST(MeasureLevelsTest, MoreSeedsPlayOnOnlyUntilALevelIsWon) {
  struct Case {
    const char* more;
    int status;
    const char* says;
  };
  // With --seeds 2, two more seeds end at seed 4, where level 7 is still lost. Five more allow the
  // round of seeds 5-6, whose seed 5 wins, so the status turns to 0.
  for (const Case& c : {Case{"--more-seeds 2", 1, "no win over 4 seeds: level 7"},
                        Case{"--more-seeds 5", 0, "no win yet on level 7: seeds 5-6"}}) {
    SCOPED_TRACE(c.more);
    testing::FakeZindra fake;
    const ToolRun run = Measure(fake, std::string("--levels 7 --seeds 2 --require-wins ") + c.more);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // Seed 7 would still be within the five extra seeds, so its absence shows that the win ended
    // the rounds and not the limit.
    EXPECT_EQ(run.err.find("seeds 7-"), std::string::npos) << "no round after the win: " << run.err;
  }
}

TEST(MeasureLevelsTest, WritesTheReportAndPlotWhenEveryLevelIsWon) {
  testing::FakeZindra fake;
  // The files go into the fake's own temporary folder and vanish with it.
  const std::filesystem::path report = fake.folder() / "difficulty.md";
  const std::filesystem::path plot = fake.folder() / "difficulty.svg";
  const ToolRun run = Measure(fake, "--levels 1 --seeds 3 --jobs 2 --require-wins --report " +
                                        Quoted(report.string()) + " --plot " + Quoted(plot.string()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("3/3 runs, 100 %"), std::string::npos) << run.err;
  // Seeds 1 to 3 of level 1 last 11, 21 and 31 s, on average 21.0, each with 12 shots and 3 stars.
  // The empty second cell belongs to a level that is no boss.
  EXPECT_NE(Read(report).find("| 1 |  | 100.0 | 21.0 | 12.0 | 3.00 |"), std::string::npos) << Read(report);
  EXPECT_NE(Read(plot).find("</svg>"), std::string::npos);
}

TEST(MeasureLevelsTest, ARunWithoutAResultFailsTheMeasurementAndIsReported) {
  testing::FakeZindra fake;
  const std::filesystem::path report = fake.folder() / "difficulty.md";
  // Without --require-wins the loss on level 2 is acceptable, so the crash on level 3 alone causes
  // the status 1.
  const ToolRun run = Measure(fake, "--levels 1-3 --seeds 1 --report " + Quoted(report.string()));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("level 3, seed 1: crashed"), std::string::npos) << run.err;
  // The report has to be written in spite of the failure, and it names the failed run just as the
  // console does.
  EXPECT_NE(Read(report).find("- level 3, seed 1: crashed"), std::string::npos) << Read(report);
}

TEST(MeasureLevelsTest, RefusesLevelsTheFolderDoesNotHold) {
  testing::FakeZindra fake;
  const ToolRun run = Measure(fake, "--levels 5-9");
  // Status 2 sets a refused command line apart from status 1, a measurement that ran and failed.
  // Levels 5 to 7 exist, yet the range is refused as a whole.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("holds levels 1-7"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace measure
