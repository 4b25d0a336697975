/*
 * Runs tables of argument lists through ParseCommandLine and checks both the options it fills in
 * and the errors it collects. In these cases a refused value leaves its option unset and adds
 * exactly one error.
 */
#include "game/app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zindra {
namespace {

TEST(CommandLineTest, RemoteRootTakesOnlyAnHttpAddressOrNothing) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> root;  // nullopt: the build's own
    const char* error;                // null: none
  };
  // An empty value is accepted and kept as "", which differs from nullopt, where the option was
  // not given or was refused. A scheme in capitals passes and is kept as typed.
  const std::vector<Case> cases = {
      {{}, std::nullopt, nullptr},
      {{"--remote-root", "http://127.0.0.1:8000/"}, "http://127.0.0.1:8000/", nullptr},
      {{"--remote-root", "HTTPS://zindra.example.org/api/"}, "HTTPS://zindra.example.org/api/", nullptr},
      {{"--remote-root", ""}, "", nullptr},
      {{"--remote-root", "file:///etc/"}, std::nullopt,
       "--remote-root: \"file:///etc/\" is not an http or https address"},
      {{"--remote-root", "127.0.0.1:8000/"}, std::nullopt, "is not an http or https address"},
      {{"--remote-root"}, std::nullopt, "--remote-root needs an http or https address"},
  };
  for (const Case& c : cases) {
    // The first case has no arguments, and back() on an empty vector is undefined.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    ParseResult parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.options.remoteRoot, c.root);
    if (c.error) {
      ASSERT_EQ(parsed.errors.size(), 1u);
      // A substring is enough, so a case may pin the whole message or just its telling part.
      EXPECT_NE(parsed.errors[0].find(c.error), std::string::npos) << parsed.errors[0];
    } else {
      // gtest evaluates the streamed message only on failure, when errors[0] exists.
      EXPECT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    }
  }
  EXPECT_NE(Usage().find("--remote-root URL"), std::string::npos);
}

TEST(CommandLineTest, HouseAdSettingsTakeOnlyNumbersInRange) {
  struct Case {
    std::vector<std::string> args;
    std::optional<double> fillRate, latency;
    const char* error;  // null: none
  };
  // The fill rate's ends 0 and 1 belong to its range, 1 being tried here. "nan" has its own case
  // because it compares false with any bound, so a check for "below 0 or above 1" would let it
  // through.
  const std::vector<Case> cases = {
      {{"--ad-fill-rate", "0.5", "--ad-latency", "2"}, 0.5, 2.0, nullptr},
      {{"--ad-fill-rate", "1", "--ad-latency", "0"}, 1.0, 0.0, nullptr},
      {{"--ad-fill-rate", "1.5"}, std::nullopt, std::nullopt, "--ad-fill-rate: \"1.5\" is not a fill rate from 0 to 1"},
      {{"--ad-fill-rate", "nan"}, std::nullopt, std::nullopt, "is not a fill rate"},
      {{"--ad-latency", "-1"}, std::nullopt, std::nullopt, "--ad-latency: \"-1\" is not a time in seconds"},
      {{"--ad-latency", "1e9"}, std::nullopt, std::nullopt, "is not a time in seconds from 0 to 60"},
      {{"--ad-latency"}, std::nullopt, std::nullopt, "--ad-latency needs a time in seconds"},
  };
  for (const Case& c : cases) {
    // Each case here has at least one argument, so back() is defined.
    SCOPED_TRACE(c.args.back());
    ParseResult parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.options.adFillRate, c.fillRate);
    EXPECT_EQ(parsed.options.adLatency, c.latency);
    if (c.error) {
      ASSERT_EQ(parsed.errors.size(), 1u);
      EXPECT_NE(parsed.errors[0].find(c.error), std::string::npos) << parsed.errors[0];
    } else {
      EXPECT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    }
  }
  EXPECT_TRUE(ParseCommandLine({"--bot", "--bot-videos"}).options.botVideos);
}

}  // namespace
}  // namespace zindra
