#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace measure {

// The figures of one finished bot run, from the line a headless level run prints.
struct RunResult {
  bool won = false;
  double simSeconds = 0;
  int shots = 0;
  int stars = 0;
  int items = 0;
  int boosters = 0;
  bool boss = false;  // the line has a "boss" object: the level has a boss
};

// The result of the first line of `output` that is a JSON object with a "result" field.
// Log text may come before or after it. A run that ended neither "won" nor "lost", or whose
// line lacks a figure, gives no result and `why` says what was wrong.
std::optional<RunResult> ParseResultLine(std::string_view output, std::string* why);

}  // namespace measure
