/*
 * Finds the result in a run's output and checks it field by field. FirstResultObject goes through
 * the output line by line and LeadingObject tries each as JSON; lines that don't parse are passed
 * over as log text. ParseResultLine then judges only the first match, so a later result line
 * cannot make up for a bad one.
 */
#include "tools/measure_levels/run_result.h"

#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace measure {
namespace {

// The JSON object a line starts with, whatever follows it on the line: the game's log may
// go on right after the result without a line break.
std::optional<nlohmann::json> LeadingObject(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos || line[start] != '{') return std::nullopt;
  std::istringstream in{std::string(line.substr(start))};
  nlohmann::json object;
  try {
    in >> object;  // reads one value and leaves the rest
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return object;
}

std::optional<nlohmann::json> FirstResultObject(std::string_view output) {
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    // The last line may lack a line break; it then ends with the output.
    if (end == std::string_view::npos) end = output.size();
    std::optional<nlohmann::json> line = LeadingObject(output.substr(start, end - start));
    if (line && line->is_object() && line->contains("result")) return line;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<RunResult> ParseResultLine(std::string_view output, std::string* why) {
  std::optional<nlohmann::json> line = FirstResultObject(output);
  if (!line) {
    *why = "no result line on stdout";
    return std::nullopt;
  }
  const nlohmann::json& result = (*line)["result"];
  // A "result" that is not a string, such as 1 or null, is unequal to both words and is refused
  // here too.
  if (result != "won" && result != "lost") {
    *why = "result " + result.dump() + " instead of \"won\" or \"lost\"";
    return std::nullopt;
  }
  RunResult run;
  run.won = result == "won";
  run.boss = line->contains("boss");
  const auto figure = [&](const char* name, auto& into) {
    auto it = line->find(name);
    if (it == line->end() || !it->is_number()) {
      if (why->empty()) *why = std::string("the result line has no number \"") + name + "\"";
      return;
    }
    into = it->get<std::remove_reference_t<decltype(into)>>();
  };
  // An empty `why` is the sign of success below, so text the caller left in it must go first. The
  // first missing figure is the one reported.
  why->clear();
  figure("sim_seconds", run.simSeconds);
  figure("shots", run.shots);
  figure("stars", run.stars);
  figure("items", run.items);
  figure("boosters", run.boosters);
  if (!why->empty()) return std::nullopt;
  return run;
}

}  // namespace measure
