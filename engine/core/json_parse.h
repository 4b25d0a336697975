#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Thrown out of nlohmann::json::parse by the callback JsonDepthLimit gives.
struct JsonTooDeep {
  int maxDepth = 0;
  std::string reason() const { return "nested deeper than " + std::to_string(maxDepth) + " levels"; }
};

// A parse callback that stops at the first object or array opened `maxDepth` levels deep:
// refusing deep nesting early keeps a text of brackets from building a tree of millions of
// nodes.
inline nlohmann::json::parser_callback_t JsonDepthLimit(int maxDepth) {
  return [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= maxDepth)
      throw JsonTooDeep{maxDepth};
    return true;
  };
}

// A message of nlohmann::json without the name of its exception:
// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ...".
inline std::string JsonErrorText(std::string_view what) {
  if (what.starts_with("[json.exception.")) {
    if (std::size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  return std::string(what);
}

}  // namespace engine
