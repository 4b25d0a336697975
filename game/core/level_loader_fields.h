#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/templates.h"
#include "game/core/level_loader.h"

// Reads the fields of one JSON object of a level file into a record. Each call names one
// field; a missing field leaves the target untouched, a field in error leaves it untouched
// and records why. Finish() reports the fields that no call named.

namespace zindra {

// World positions of a level stay within this distance of the origin on every axis.
inline constexpr float kMaxLevelCoordinate = 1000.0f;

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string path, const std::string& file,
             std::vector<LevelError>& errors);

  // Every number and count has its range: a level file gives no value the game cannot hold.
  void Int(std::string_view key, int& out, int min, int max);
  void Float(std::string_view key, float& out, float min, float max);
  void Bool(std::string_view key, bool& out);
  void String(std::string_view key, std::string& out, size_t maxLength);
  void Template(std::string_view key, engine::Template& out);
  void Vec3(std::string_view key, engine::Vec3& out);
  void Vec3List(std::string_view key, std::vector<engine::Vec3>& out, size_t minCount, size_t maxCount);

  template <class E>
  void Enum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
    const nlohmann::json* value = Take(key);
    if (!value) return;
    if (!value->is_string()) return WrongType(key, "a name", *value);
    const auto& text = value->get_ref<const std::string&>();
    std::string allowed;
    for (auto& [name, e] : names) {
      if (name == text) {
        out = e;
        return;
      }
      allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    }
    Error(Path(key), "value out of range: \"" + text + "\" is not one of " + allowed);
  }

  // An object field read by `read` with a reader for it.
  void Object(std::string_view key, const std::function<void(JsonFields&)>& read);
  // An array of at most `maxCount` objects, each read by `read` with its index. A longer one
  // is refused whole, before any of it is read.
  void ObjectList(std::string_view key, size_t maxCount, const std::function<void(JsonFields&, size_t)>& read);

  // Records "missing field" when `key` is absent.
  void Require(std::string_view key);
  // Marks `key` as known without reading it, for a reader that reports it itself; true
  // when the object has it.
  bool Claim(std::string_view key) { return Take(key) != nullptr; }

  void Finish();

  std::string Path(std::string_view key) const;
  void Error(std::string field, std::string reason);

 private:
  // The value of `key` if present, marking the key as known.
  const nlohmann::json* Take(std::string_view key);
  void WrongType(std::string_view key, std::string_view expected, const nlohmann::json& found);
  // Reads one vector value; false (with an error at `field`) when it is not one.
  bool ReadVec3(const nlohmann::json& value, const std::string& field, engine::Vec3& out);

  const nlohmann::json& object_;
  std::string path_;
  const std::string& file_;
  std::vector<LevelError>& errors_;
  std::set<std::string, std::less<>> known_;
};

// "integer", "string", ... as a reason says it.
std::string JsonTypeName(const nlohmann::json& value);

}  // namespace zindra
