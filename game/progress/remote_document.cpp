#include "game/progress/remote_document.h"

#include "engine/core/json_parse.h"

namespace zindra::RemoteDocument {

namespace {

// Our documents are two levels deep; anything much deeper is not one of them.
constexpr int kMaxDepth = 8;

// Parser messages may quote the offending bytes; the log line stays printable.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return text;
}

}  // namespace

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& error) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text, engine::JsonDepthLimit(kMaxDepth));
  } catch (const nlohmann::json::exception& e) {  // syntax, bad UTF-8, number overflow, cut short
    error = "not valid JSON: " + Printable(engine::JsonErrorText(e.what()));
    return std::nullopt;
  } catch (const engine::JsonTooDeep& e) {
    error = "not valid JSON: " + e.reason();
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = std::string("not a JSON object but ") + document.type_name();
    return std::nullopt;
  }
  return document;
}

bool ReadString(const nlohmann::json& object, const char* key, std::string& out, size_t maxLength,
                std::string& error) {
  if (!error.empty()) return false;
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) {
    error = std::string(key) + ": expected a string, found " + it->type_name();
    return false;
  }
  const std::string& value = it->get_ref<const std::string&>();
  if (value.size() > maxLength) {
    error = std::string(key) + ": longer than " + std::to_string(maxLength) + " bytes";
    return false;
  }
  out = value;
  return true;
}

bool ReadInt(const nlohmann::json& object, const char* key, int& out, int min, int max, std::string& error) {
  if (!error.empty()) return false;
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number_integer()) {
    error = std::string(key) + ": expected a whole number, found " + it->type_name();
    return false;
  }
  // Unsigned values above the signed range would wrap when read as signed.
  const bool huge = it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(max);
  const long long value = huge ? static_cast<long long>(max) + 1 : it->get<long long>();
  if (value < min || value > max) {
    error = std::string(key) + ": " + it->dump() + " is outside " + std::to_string(min) + ".." +
            std::to_string(max);
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

}  // namespace zindra::RemoteDocument
