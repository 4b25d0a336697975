/*
 * Reads typed, range-checked values out of one JSON object and records each problem with its path
 * in the document. Each typed reader gets its value from Take, which also notes the key as known;
 * Finish then reports the keys left over, so it must run last. An absent key is no error unless
 * Require asks for it, and a refused value leaves the caller's variable as it was. Nested objects
 * get their own JsonFields, which adds to the same error list, so a whole document is checked in
 * one pass.
 */
#include "game/core/level_loader_fields.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace zindra {

namespace {

// The stream's default of six significant digits hides float rounding: the bound 0.05f, widened to
// double, prints as "0.05".
std::string NumberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string RangeText(double min, double max) { return NumberText(min) + " to " + NumberText(max); }

std::string CountText(size_t count, const char* what) { return std::to_string(count) + " " + what; }

}  // namespace

std::string JsonTypeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "object";
    case nlohmann::json::value_t::array: return "array";
    case nlohmann::json::value_t::string: return "string";
    case nlohmann::json::value_t::boolean: return "boolean";
    // Signed and unsigned share a name, while 5.0 is a "number". An integer field given 5.0
    // therefore says "expected integer, found number".
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "integer";
    case nlohmann::json::value_t::number_float: return "number";
    default: return "other";
  }
}

JsonFields::JsonFields(const nlohmann::json& object, std::string path, const std::string& file,
                       std::vector<LevelError>& errors)
    : object_(object), path_(std::move(path)), file_(file), errors_(errors) {}

std::string JsonFields::Path(std::string_view key) const {
  // A key that is not a plain name ("", "a b", "x.y", a control character) is written quoted,
  // so the field in a message is never blank or mistaken for a path of two keys.
  const bool plainName = !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // bytes of non-ASCII text can be as plain char.
    return std::isalnum(c) || c == '_';
  });
  if (!plainName) {
    // Escaping to ASCII keeps the message on one printable line. A key "a b" gives ["a b"] at the
    // root and itemConfig["a b"] inside "itemConfig".
    const std::string quoted = nlohmann::json(std::string(key)).dump(-1, ' ', /*ensure_ascii=*/true);
    return (path_.empty() ? "" : path_) + "[" + quoted + "]";
  }
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonFields::Error(std::string field, std::string reason) {
  errors_.push_back({file_, std::move(field), std::move(reason)});
}

const nlohmann::json* JsonFields::Take(std::string_view key) {
  // Noted before the lookup and before any type check, so a key with a bad value gets its own
  // error and not "unknown field" as well.
  known_.emplace(key);
  auto it = object_.find(key);
  // nullptr means the key is absent. A JSON null is found like any other value, and the typed
  // readers then refuse it as a wrong type.
  return it == object_.end() ? nullptr : &*it;
}

void JsonFields::WrongType(std::string_view key, std::string_view expected, const nlohmann::json& found) {
  Error(Path(key), "wrong type: expected " + std::string(expected) + ", found " + JsonTypeName(found));
}

void JsonFields::Int(std::string_view key, int& out, int min, int max) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_number_integer()) return WrongType(key, "integer", *value);
  bool inRange;
  std::string text;
  // Unsigned values are compared as uint64_t, since one above the int64_t range would turn
  // negative if read as signed.
  if (value->is_number_unsigned()) {
    auto v = value->get<uint64_t>();
    // The test for min <= 0 comes first because casting a negative `min` to unsigned would give a
    // huge bound. `max` is cast without such a test, so callers must pass 0 or more.
    inRange = v <= static_cast<uint64_t>(max) && (min <= 0 || v >= static_cast<uint64_t>(min));
    text = std::to_string(v);
  } else {
    auto v = value->get<int64_t>();
    inRange = v >= min && v <= max;
    text = std::to_string(v);
  }
  if (!inRange) return Error(Path(key), "value out of range: " + text + " (allowed " + RangeText(min, max) + ")");
  // Cannot lose digits: the value lies between two ints by now.
  out = value->get<int>();
}

void JsonFields::Float(std::string_view key, float& out, float min, float max) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_number()) return WrongType(key, "number", *value);
  // Whole numbers are accepted too. The value stays a double until it is known to fit, because
  // converting one beyond the float range is undefined.
  double v = value->get<double>();
  // Compared as the float the game keeps: 0.05 in a file is the bound 0.05f, not just below it.
  const bool inRange = std::isfinite(v) && std::fabs(v) <= FLT_MAX && static_cast<float>(v) >= min &&
                       static_cast<float>(v) <= max;
  if (!inRange)
    return Error(Path(key), "value out of range: " + NumberText(v) + " (allowed " + RangeText(min, max) + ")");
  out = static_cast<float>(v);
}

void JsonFields::Bool(std::string_view key, bool& out) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_boolean()) return WrongType(key, "true or false", *value);
  out = value->get<bool>();
}

void JsonFields::String(std::string_view key, std::string& out, size_t maxLength) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_string()) return WrongType(key, "string", *value);
  const auto& text = value->get_ref<const std::string&>();
  // size() counts bytes, so a non-ASCII letter in UTF-8 counts as two or more.
  if (text.size() > maxLength)
    return Error(Path(key), "value out of range: " + CountText(text.size(), "characters") + " (at most " +
                                std::to_string(maxLength) + ")");
  out = text;
}

void JsonFields::Template(std::string_view key, engine::Template& out) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_string()) return WrongType(key, "template name (string)", *value);
  // Stores the name without looking it up; the known names are not available here, and
  // ValidateLevel is given them later.
  out.name = value->get<std::string>();
}

// Stops at the first bad component, so one point gives at most one error, and `out` is written
// only when the whole point is good.
bool JsonFields::ReadVec3(const nlohmann::json& value, const std::string& field, engine::Vec3& out) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) {
    Error(field, "wrong type: expected [x, y] or [x, y, z], found " +
                     (value.is_array() ? "array of " + std::to_string(value.size()) : JsonTypeName(value)));
    return false;
  }
  // The third component stays 0 when it is not given: [3, 4] becomes (3, 4, 0).
  float xyz[3] = {0, 0, 0};
  for (size_t i = 0; i < value.size(); ++i) {
    const auto& c = value[i];
    if (!c.is_number()) {
      Error(field, "wrong type: expected numbers in [x, y, z], found " + JsonTypeName(c));
      return false;
    }
    double v = c.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxLevelCoordinate) {
      Error(field, "value out of range: " + NumberText(v) + " (coordinates lie within " +
                       NumberText(-kMaxLevelCoordinate) + " to " + NumberText(kMaxLevelCoordinate) + ")");
      return false;
    }
    xyz[i] = static_cast<float>(v);
  }
  out = {xyz[0], xyz[1], xyz[2]};
  return true;
}

void JsonFields::Vec3(std::string_view key, engine::Vec3& out) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  engine::Vec3 v;
  if (ReadVec3(*value, Path(key), v)) out = v;
}

void JsonFields::Vec3List(std::string_view key, std::vector<engine::Vec3>& out, size_t minCount, size_t maxCount) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_array()) return WrongType(key, "array of [x, y, z]", *value);
  // Checked before any point is read, so an oversized list gives one error and not one for each
  // bad point.
  if (value->size() > maxCount)
    return Error(Path(key), "value out of range: " + CountText(value->size(), "points") + " (at most " +
                                std::to_string(maxCount) + ")");
  std::vector<engine::Vec3> list;
  // A bad point does not end the loop, so each one is reported with its index, but it does stop
  // the list from replacing `out`.
  bool ok = true;
  for (size_t i = 0; i < value->size(); ++i) {
    engine::Vec3 v;
    if (ReadVec3((*value)[i], Path(key) + "[" + std::to_string(i) + "]", v))
      list.push_back(v);
    else
      ok = false;
  }
  // Tested only when no point failed. With a minimum of 2 and one bad point out of two, the list
  // holds 1, and the message would wrongly ask for more points.
  if (ok && list.size() < minCount)
    return Error(Path(key), "value out of range: " + CountText(list.size(), "points") + " (at least " +
                                std::to_string(minCount) + " needed)");
  if (ok) out = std::move(list);
}

void JsonFields::Object(std::string_view key, const std::function<void(JsonFields&)>& read) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_object()) return WrongType(key, "object", *value);
  JsonFields fields(*value, Path(key), file_, errors_);
  read(fields);
  // The nested object has its own set of known keys, so it needs its own Finish; the outer one
  // sees just the key that holds it.
  fields.Finish();
}

void JsonFields::ObjectList(std::string_view key, size_t maxCount,
                            const std::function<void(JsonFields&, size_t)>& read) {
  const nlohmann::json* value = Take(key);
  if (!value) return;
  if (!value->is_array()) return WrongType(key, "array of objects", *value);
  if (value->size() > maxCount)
    return Error(Path(key), "value out of range: " + CountText(value->size(), "entries") + " (at most " +
                                std::to_string(maxCount) + ")");
  for (size_t i = 0; i < value->size(); ++i) {
    const auto& item = (*value)[i];
    // Uses the position in the file, so the third wave is "attacks[2]" even when an earlier entry
    // was skipped.
    std::string itemPath = Path(key) + "[" + std::to_string(i) + "]";
    if (!item.is_object()) {
      Error(itemPath, "wrong type: expected object, found " + JsonTypeName(item));
      continue;
    }
    JsonFields fields(item, itemPath, file_, errors_);
    read(fields, i);
    fields.Finish();
  }
}

// Does not mark the key as known. A typed reader must still take it, or Finish would report it as
// unknown.
void JsonFields::Require(std::string_view key) {
  if (object_.find(key) == object_.end()) Error(Path(key), "missing field");
}

void JsonFields::Finish() {
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (!known_.count(it.key())) Error(Path(it.key()), "unknown field");
}

}  // namespace zindra
