#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zindra {

// Reading the documents the game downloads from its server. They are outside input: a
// document is either read whole and checked, or refused with a reason, so a web page put
// in its place (a captive portal) or a download cut short never becomes game data.
namespace RemoteDocument {

// The text as a JSON object (nesting capped); none, with `error` set, when it is not one.
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& error);

// Field readers. An absent key leaves `out` as it is; a key of the wrong type, or a value
// outside its limits, sets `error` (naming the key) and returns false. A set `error` makes
// every later read return false at once, so a reader can check once at the end.
bool ReadString(const nlohmann::json& object, const char* key, std::string& out, size_t maxLength,
                std::string& error);
bool ReadInt(const nlohmann::json& object, const char* key, int& out, int min, int max, std::string& error);

}  // namespace RemoteDocument

}  // namespace zindra
