/*
 * Checks how the command line becomes options, how it is written back as text, and what the
 * progress line says. Parsing yields either a full set of options or nothing plus a reason in the
 * error string, so the tests look at one or the other. The job count and levels folder used when
 * the command line is silent are handed in by the caller, which keeps the results independent of
 * the machine.
 */
#include "tools/measure_levels/options.h"

#include <gtest/gtest.h>

#include "tools/measure_levels/progress.h"

namespace measure {
namespace {

// The 15 and the folder are the fallbacks for --jobs and the second positional argument; the first
// test expects to find exactly these.
std::optional<MeasureOptions> Parse(const std::vector<std::string>& args, std::string* error) {
  return ParseOptions(args, 15, "/game/assets/levels", error);
}

TEST(OptionsTest, DefaultsStandWhereTheCommandLineIsSilent) {
  std::string error;
  const std::optional<MeasureOptions> options = Parse({"build/zindra"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->zindra, "build/zindra");
  EXPECT_EQ(options->levelsDir, "/game/assets/levels");
  EXPECT_EQ(options->seeds, 40);
  EXPECT_EQ(options->jobs, 15);
  // An empty first level means that no range was asked for, which differs from any range a user
  // can type.
  EXPECT_FALSE(options->firstLevel);
  EXPECT_FALSE(options->report);
  EXPECT_FALSE(options->plot);
  EXPECT_FALSE(options->requireWins);
  EXPECT_EQ(options->timeoutSeconds, 120);
}

TEST(OptionsTest, ReadsEveryOption) {
  std::string error;
  const std::optional<MeasureOptions> options =
      Parse({"--seeds", "3", "z", "my levels", "--jobs", "2", "--levels", "5-12", "--report", "r.md", "--plot",
             "p.svg", "--require-wins", "--timeout", "30"},
            &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->levelsDir, "my levels");
  EXPECT_EQ(options->seeds, 3);
  EXPECT_EQ(options->jobs, 2);
  EXPECT_EQ(options->firstLevel, 5);
  EXPECT_EQ(options->lastLevel, 12);
  EXPECT_EQ(options->report, "r.md");
  EXPECT_EQ(options->plot, "p.svg");
  EXPECT_TRUE(options->requireWins);
  EXPECT_EQ(options->timeoutSeconds, 30);

  ASSERT_TRUE((Parse({"z", "--levels", "7"}, &error)));
  // A single number is a range of one level, so first and last are both 7.
  EXPECT_EQ(Parse({"z", "--levels", "7"}, &error)->lastLevel, 7);
}

TEST(OptionsTest, RefusesWhatMakesNoSense) {
  // Each entry pairs a command line with a part of its message. Numbers must be whole and
  // positive: 4x fails for its tail, 5-3 for running backwards, 3- for its missing end, and --seed
  // shows that a shortened name is not taken for --seeds.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "zindra executable is missing"},
      {{"z", "levels", "more"}, "too many arguments"},
      {{"z", "--seeds", "0"}, "--seeds needs"},
      {{"z", "--seeds", "4x"}, "--seeds needs"},
      {{"z", "--jobs"}, "--jobs needs a value"},
      {{"z", "--jobs", "-2"}, "--jobs needs"},
      {{"z", "--levels", "5-3"}, "--levels needs"},
      {{"z", "--levels", "0-3"}, "--levels needs"},
      {{"z", "--levels", "3-"}, "--levels needs"},
      {{"z", "--timeout", "0"}, "--timeout needs"},
      {{"z", "--report"}, "--report needs a value"},
      {{"z", "--seed", "3"}, "unknown option --seed"},
  };
  for (const auto& [args, reason] : cases) {
    // A fresh string for each case keeps the message of the case before from satisfying the
    // search.
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << reason;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST(OptionsTest, TheCommandLineReadsBackTheSameInAShell) {
  EXPECT_EQ(CommandLine({"build/release/tools/measure_levels", "build/release/zindra", "--seeds", "40"}),
            "build/release/tools/measure_levels build/release/zindra --seeds 40");
  // Only words that need it get quotes. The empty word must become '' or it would disappear when
  // the line is pasted into a shell.
  EXPECT_EQ(CommandLine({"measure_levels", "my levels", "it's", ""}), "measure_levels 'my levels' 'it'\\''s' ''");
}

TEST(ProgressTest, GuessesTheTimeLeftFromThePaceSoFar) {
  // The four figures are levels, seeds, finished runs and all runs, always with 41 s gone. In the
  // first case 1166 runs remain, and 41 * 1166 / 1234 is about 38.7 s, shown as 00:39. With no run
  // finished there is no pace to go by, so no time is shown; with all finished it is the time
  // spent.
  const std::vector<std::pair<std::array<int, 4>, std::string>> cases = {
      {{60, 40, 1234, 2400}, "measuring 60 levels x 40 seeds: 1234/2400 runs, 51 %, 00:39 left"},
      {{1, 1, 0, 1}, "measuring 1 level x 1 seed: 0/1 runs, 0 %"},
      {{2, 3, 6, 6}, "measuring 2 levels x 3 seeds: 6/6 runs, 100 %, 00:41 in all"},
  };
  for (const auto& [figures, line] : cases) {
    EXPECT_EQ(ProgressLine(figures[0], figures[1], figures[2], figures[3], 41.0), line);
  }
}

}  // namespace
}  // namespace measure
