/*
 * Feeds sample game output to ParseResultLine and checks either the figures it returns or the
 * reason it gives for returning none. The fixture is parameterised: each ResultCase row becomes a
 * test of its own, and one shared body branches on whether a result came back. The rows put log
 * text around the object, a broken object before it, and outputs that must yield no result.
 */
#include "tools/measure_levels/run_result.h"

#include <gtest/gtest.h>

namespace measure {
namespace {

// A row with `parsed` false is checked only for `why`, so its figures are fillers. In a parsed row
// `why` is not looked at and stays empty.
struct ResultCase {
  const char* name;
  const char* output;
  bool parsed;
  bool won;
  double simSeconds;
  int shots;
  bool boss;
  const char* why;  // part of the reason when nothing is parsed
};

class ResultLineTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultLineTest, ReadsTheFirstResultObjectWhateverSurroundsIt) {
  const ResultCase& c = GetParam();
  std::string why;
  const std::optional<RunResult> run = ParseResultLine(c.output, &why);
  // ASSERT ends the test on a mismatch. Past this line an empty `run` therefore belongs to a row
  // that expects a failure, and a filled one is never compared with filler figures.
  ASSERT_EQ(run.has_value(), c.parsed) << why;
  if (!run) {
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    return;
  }
  EXPECT_EQ(run->won, c.won);
  EXPECT_DOUBLE_EQ(run->simSeconds, c.simSeconds);
  EXPECT_EQ(run->shots, c.shots);
  EXPECT_EQ(run->boss, c.boss);
}

// The lambda at the end makes `name` the last part of the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, ResultLineTest,
    ::testing::Values(
        ResultCase{"LogAfterTheLine",
                   "{\"frames\":3038,\"sim_seconds\":50.63,\"level\":1,\"result\":\"won\",\"score\":61700,"
                   "\"stars\":3,\"shots\":55,\"holes\":0,\"items\":1,\"gems\":2,\"boosters\":0}"
                   "[info] saved settings\n[info] bye\n",
                   true, true, 50.63, 55, false, ""},
        ResultCase{"LogBeforeAndAnObjectWithoutResult",
                   "zindra 1.0 starting\n{\"frames\":1}\n[1,2]\n"
                   "{\"sim_seconds\":12,\"result\":\"lost\",\"stars\":0,\"shots\":9,\"items\":0,\"boosters\":2,"
                   "\"boss\":{\"hits\":4,\"defeated\":false}}\n",
                   true, false, 12, 9, true, ""},
        ResultCase{"ABrokenObjectBeforeIt",
                   "{\"level\": 3, oops\n"
                   "{\"sim_seconds\":7.5,\"result\":\"won\",\"stars\":2,\"shots\":4,\"items\":0,\"boosters\":0}\n",
                   true, true, 7.5, 4, false, ""},
        ResultCase{"NoResultYet",
                   "{\"sim_seconds\":10,\"result\":\"none\",\"stars\":0,\"shots\":0,\"items\":0,\"boosters\":0}\n",
                   false, false, 0, 0, false, "\"none\""},
        ResultCase{"Unplayable", "{\"frames\":0,\"result\":\"unplayable\"}\n", false, false, 0, 0, false,
                   "\"unplayable\""},
        ResultCase{"OnlyLogText", "[info] loading level 3\nSegmentation fault\n", false, false, 0, 0, false,
                   "no result line"},
        ResultCase{"NothingAtAll", "", false, false, 0, 0, false, "no result line"},
        ResultCase{"AFigureMissing", "{\"sim_seconds\":3,\"result\":\"won\",\"stars\":1,\"items\":0,\"boosters\":0}",
                   false, false, 0, 0, false, "\"shots\""}),
    [](const ::testing::TestParamInfo<ResultCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace measure
