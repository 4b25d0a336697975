/*
 * Checks the SVG text of the difficulty plot without drawing it. One parameterized test takes
 * several campaigns, among them the awkward ones, and examines each picture three ways: a small
 * XML checker for the structure, counts of class attributes for the number of marks, and regular
 * expressions for the coordinates. A separate test covers the rounding of the time axis. The
 * checks lean on the exact spelling of attributes in the output, such as double quotes and class
 * names, so a change to that spelling must be matched here.
 */
#include "tools/measure_levels/plot_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace measure {
namespace {

// Checks that `xml` is well formed as far as a hand-written picture can go wrong: every
// element closed in order, attributes quoted, no stray '<' or '&' in text. Empty on success.
std::string XmlFault(const std::string& xml) {
  // Names of the elements still open, innermost last; a closing tag must match the last one.
  std::vector<std::string> open;
  size_t i = 0;
  // The declaration has no closing tag and would fail the element pattern, so the scan starts
  // behind it.
  if (xml.starts_with("<?xml")) i = xml.find("?>") + 2;
  while (i < xml.size()) {
    if (xml[i] == '&') {
      const size_t end = xml.find(';', i);
      // Without a semicolon there is no end to cut at, so a few characters are taken, which cannot
      // equal an entity.
      const std::string entity = xml.substr(i, end == std::string::npos ? 8 : end - i + 1);
      // Only these four entities pass; a numeric one or &apos; is reported as a fault.
      if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;") return "stray & at " + std::to_string(i);
    }
    // A valid entity falls through to here and is stepped over character by character like other
    // text.
    if (xml[i] != '<') {
      ++i;
      continue;
    }
    const size_t end = xml.find('>', i);
    if (end == std::string::npos) return "unclosed tag at " + std::to_string(i);
    const std::string tag = xml.substr(i + 1, end - i - 1);
    // This catches a tag that was never closed before the next one began, as in <g <rect>, where
    // the search for '>' ran into the second tag.
    if (tag.find('<') != std::string::npos) return "'<' inside a tag at " + std::to_string(i);
    if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) return "</" + tag.substr(1) + "> closes nothing open";
      open.pop_back();
    } else {
      // Group 1 is the element name and group 3 the slash of a self-closing element. Values must
      // be in double quotes and free of '<'. Being static, the pattern is compiled just once.
      static const std::regex element(R"re(^([a-zA-Z]+)(\s+[a-zA-Z][a-zA-Z0-9:-]*="[^"<]*")*\s*(/?)$)re");
      std::smatch match;
      if (!std::regex_match(tag, match, element)) return "malformed tag <" + tag + ">";
      // A self-closing element has no closing tag to wait for, so it is not put on the stack.
      if (match[3].length() == 0) open.push_back(match[1]);
    }
    i = end + 1;
  }
  return open.empty() ? "" : "<" + open.back() + "> never closed";
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Going on one character after each find would count overlapping matches too; the class
  // attributes searched for here cannot overlap.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::vector<LevelStats> Levels(int count) {
  std::vector<LevelStats> levels;
  for (int level = 1; level <= count; ++level) {
    LevelStats stats;
    stats.level = level;
    stats.runs = 40;
    // The figures stay plausible up to level 60, which gets a win rate of 10 % and 192 s; every
    // fifth level is a boss.
    stats.winRate = 100.0 - level * 1.5;
    stats.averageSeconds = 30 + level * 2.7;
    stats.boss = level % 5 == 0;
    levels.push_back(stats);
  }
  return levels;
}

struct PlotCase {
  // The name becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::vector<LevelStats> levels;
};

class PlotTest : public ::testing::TestWithParam<PlotCase> {};

TEST_P(PlotTest, IsWellFormedAndStaysInsideThePicture) {
  const std::vector<LevelStats>& levels = GetParam().levels;
  const std::string svg = DifficultyPlot(levels, 40);
  EXPECT_EQ(XmlFault(svg), "");
  // A division by zero would show up in the text as one of these words, which the number patterns
  // below would not match.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);

  size_t bars = 0, bosses = 0;
  for (const LevelStats& level : levels) {
    // A level without runs gets neither a bar nor a time mark.
    bars += level.runs > 0;
    bosses += level.boss;
  }
  EXPECT_EQ(Count(svg, "class=\"win\""), bars);
  EXPECT_EQ(Count(svg, "class=\"boss\""), bosses);
  EXPECT_EQ(Count(svg, "class=\"time\""), bars);

  // Every coordinate lies on the 1000 x 540 picture: no bar or point is drawn off it.
  static const std::regex coordinate(R"re(\b(x|y|x1|y1|x2|y2|cx|cy)="(-?[0-9.]+)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), coordinate); it != std::sregex_iterator(); ++it) {
    const double value = std::stod((*it)[2]);
    EXPECT_GE(value, 0) << it->str();
    // The group holds the attribute's name: x, x1, x2 and cx are bounded by the width of 1000, the
    // others by the height of 540.
    EXPECT_LE(value, (*it)[1].str().find('x') != std::string::npos ? 1000 : 540) << it->str();
  }
  static const std::regex points(R"re(points="([^"]*)")re");
  static const std::regex point(R"re((-?[0-9.]+),(-?[0-9.]+))re");
  // Lines keep their corners as pairs in a points attribute, which the pattern for single
  // coordinates does not see.
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), points); it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1];
    for (auto p = std::sregex_iterator(list.begin(), list.end(), point); p != std::sregex_iterator(); ++p) {
      EXPECT_TRUE(std::stod((*p)[1]) >= 0 && std::stod((*p)[1]) <= 1000 && std::stod((*p)[2]) >= 0 &&
                  std::stod((*p)[2]) <= 540)
          << p->str();
    }
  }
}

std::vector<LevelStats> WithoutRuns() {
  std::vector<LevelStats> levels = Levels(3);
  // The assignment wipes the level number as well, so it has to be set again.
  levels[1] = LevelStats{};
  levels[1].level = 2;
  return levels;
}

std::vector<LevelStats> AllZero() {
  std::vector<LevelStats> levels = Levels(2);
  // The runs stay at 40, so bars and time marks are still expected, while the largest time to
  // scale by is 0.
  for (LevelStats& level : levels) level.winRate = level.averageSeconds = 0;
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Campaigns, PlotTest,
                         ::testing::Values(PlotCase{"OneLevel", Levels(1)}, PlotCase{"SixtyLevels", Levels(60)},
                                           PlotCase{"ALevelWithoutRuns", WithoutRuns()},
                                           PlotCase{"EverythingZero", AllZero()}),
                         [](const ::testing::TestParamInfo<PlotCase>& param) { return std::string(param.param.name); });

TEST(PlotTest, TheTimeAxisEndsOnARoundNumberAboveTheLongestTime) {
  // An exact fit such as 100 stays as it is, and 50.6 goes up to 75. A longest time of 0 still
  // gives 5, so the axis has a length to scale by.
  const std::vector<std::pair<double, double>> cases = {{0, 5}, {4.9, 5}, {50.6, 75}, {61, 75}, {100, 100},
                                                        {301, 450}, {2000, 2250}};
  for (const auto& [longest, top] : cases) EXPECT_DOUBLE_EQ(TimeAxisTop(longest), top) << longest;
}

}  // namespace
}  // namespace measure
