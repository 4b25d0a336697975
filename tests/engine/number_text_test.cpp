#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The browser build parses and prints with the portable way; the desktop with the standard
// library's. Settings written by one are read by the other, so both must take and refuse
// the same texts.
TEST(NumberText, BothWaysTakeAndRefuseTheSameTexts) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {"0", 0.0},       {"-0.5", -0.5},     {"1e3", 1000.0},  {"2.5E-3", 0.0025}, {".5", 0.5},
      {"7.", 7.0},      {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+1", std::nullopt},
      {"0x10", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt}, {"1e", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDouble(c.text), c.value);
    EXPECT_EQ(portable::ParseDouble(c.text), c.value);
  }
}

TEST(NumberText, EitherTextReadsBackBitForBitInBothWays) {
  const std::vector<double> values = {0.0,  -0.0, 0.1, 1.0 / 3, 123456789.125, -2.5e-300, 1e300,
                                      std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::denorm_min()};
  for (double value : values) {
    for (const std::string& text : {RoundTripText(value), portable::RoundTripText(value)}) {
      SCOPED_TRACE(text);
      for (auto parse : {&ParseDouble, &portable::ParseDouble}) {
        std::optional<double> back = parse(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, value);
        EXPECT_EQ(std::signbit(*back), std::signbit(value));
      }
    }
  }
}

}  // namespace
}  // namespace engine
