/*
 * Keeps typed settings in a sorted map and moves them between memory and a versioned JSON file.
 * Open() reads the file and passes its bytes to Decode(), then either keeps the entries or moves
 * the file aside. Setters change just the map, until Save() turns it into text with Encode().
 * Open() and Save() share fileText_, the text the file is known to hold, so that a save with
 * nothing new skips the disk.
 */
#include "engine/storage/settings_store.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/kept_files.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Settings are a few kilobytes; anything this big is not ours.
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr std::string_view kAsideSuffix = ".unreadable-";
// How many skipped key names one log line lists.
constexpr std::size_t kNamedSkips = 5;

// Our files nest three levels deep.
constexpr int kMaxDepth = 16;

// Borrowed, not owned: a registered store must be replaced or cleared through SetCurrent() before
// it is destroyed, or Current() would refer to a dead object.
SettingsStore* g_current = nullptr;

std::optional<int> ReadInt(const json& v) {
  // Unsigned comes first because the library counts unsigned numbers as integers too. Read as a
  // signed 64-bit value, 18446744073709551615 would turn into -1 and pass the range test below.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

std::optional<float> ReadFloat(const json& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
  }
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  // Tested before the cast, since converting a double outside float's range is undefined: 1e39 is
  // refused because FLT_MAX is about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
  return static_cast<float>(d);
}

json WriteFloat(float f) {
  // The library writes non-finite numbers as null, which ReadFloat() refuses, so without these
  // words the entry would be skipped at the next load.
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Every float is exactly a double, and the double is written in its shortest exact form,
  // so the value reads back bit for bit.
  return static_cast<double>(f);
}

}  // namespace

fs::path DefaultDataFolder(std::string_view appName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / appName;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / appName;
  }
  return {};
}

SettingsStore::SettingsStore(fs::path file) { Open(std::move(file)); }

SettingsStore::LoadResult SettingsStore::Open(fs::path file) {
  entries_.clear();
  // Save() compares against this text, so what the previous file held must not linger: a new path
  // could then be taken as already written.
  fileText_.clear();
  path_ = std::move(file);
  lastLoad_ = LoadResult::NoFile;
  if (path_.empty()) return lastLoad_;
  RemoveStaleTemporaryFiles(path_);

  auto keepAside = [this](const std::string& reason) {
    std::string why;
    if (auto moved = MoveAside(path_, kAsideSuffix, why)) {
      Log::Warning("settings: cannot read " + path_.string() + " (" + reason + "); kept it as " + moved->string() +
                   " and starting from defaults");
    } else {
      Log::Error("settings: cannot read " + path_.string() + " (" + reason + ") nor move it aside (" + why +
                 "); starting from defaults");
    }
    // Set whether or not the move worked; the log tells the two apart.
    lastLoad_ = LoadResult::KeptAside;
    return lastLoad_;
  };

  FileRead read = ReadSmallFile(path_, kMaxFileBytes);
  if (read.status == FileRead::Status::Missing) return lastLoad_;
  if (read.status == FileRead::Status::Unreadable) return keepAside(read.reason);

  std::string reason;
  std::vector<std::string> skipped;
  if (!Decode(read.bytes, &reason, &skipped)) return keepAside(reason);
  if (!skipped.empty()) {
    std::string names;
    for (std::size_t i = 0; i < skipped.size() && i < kNamedSkips; ++i)
      names += (i ? ", \"" : "\"") + skipped[i] + "\"";
    if (skipped.size() > kNamedSkips) names += ", ...";
    Log::Warning("settings: " + path_.string() + ": skipped " + std::to_string(skipped.size()) +
                 " malformed entries (" + names + ")");
  }
  // Kept as read, not re-encoded: a file with skipped entries or a layout of its own differs from
  // Encode(), so the next Save() rewrites it. The move waits until Decode() is done viewing the
  // bytes.
  fileText_ = std::move(read.bytes);
  lastLoad_ = LoadResult::Loaded;
  return lastLoad_;
}

bool SettingsStore::Decode(std::string_view bytes, std::string* reason, std::vector<std::string>* skipped) {
  entries_.clear();
  std::string why;
  try {
    if (DecodeEntries(bytes, why, skipped)) return true;
  } catch (const JsonTooDeep& e) {
    why = e.reason();
  } catch (const std::exception& e) {
    // The checks above leave the library nothing to throw but running out of memory; a
    // settings file must never end the game, whatever it holds.
    why = std::string("cannot be decoded: ") + e.what();
  }
  // An exception can strike when some entries are already stored; clearing again keeps a failed
  // decode from leaving half a file's settings.
  entries_.clear();
  if (reason != nullptr) *reason = why;
  return false;
}

bool SettingsStore::DecodeEntries(std::string_view bytes, std::string& reason, std::vector<std::string>* skipped) {
  const json doc = json::parse(bytes.begin(), bytes.end(), JsonDepthLimit(kMaxDepth), /*allow_exceptions=*/false);
  auto fail = [&reason](std::string why) {
    reason = std::move(why);
    return false;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  auto version = doc.find("version");
  // The type is tested as well as the value because the library finds 1.0 equal to 1.
  if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) {
    return fail("no format version " + std::to_string(kFormatVersion));
  }
  auto entries = doc.find("entries");
  if (entries == doc.end() || !entries->is_object()) return fail("no \"entries\" object");

  for (const auto& [key, entry] : entries->items()) {
    std::optional<Value> value;
    auto type = entry.is_object() ? entry.find("t") : entry.end();
    auto v = entry.is_object() ? entry.find("v") : entry.end();
    if (type != entry.end() && v != entry.end() && type->is_string()) {
      const auto& t = type->get_ref<const std::string&>();
      if (t == "i") {
        // A refused number leaves the value empty, so an "i" entry holding 3000000000, past the
        // limit of 2147483647, is skipped and not clamped.
        if (auto i = ReadInt(*v)) value = *i;
      } else if (t == "f") {
        if (auto f = ReadFloat(*v)) value = *f;
      } else if (t == "s" && v->is_string()) {
        value = v->get<std::string>();
      }
    }
    if (value) {
      entries_.emplace(key, std::move(*value));
    } else if (skipped != nullptr) {
      skipped->push_back(key);
    }
  }
  return true;
}

// Null for a missing key and for one of another type alike, which sends the getters to their
// fallback: GetFloat() on a key holding the int 1 does not convert it. The pointer leads into the
// map, so it must not outlive its entry.
template <typename T>
const T* SettingsStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

void SettingsStore::Set(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool SettingsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const int* v = Find<int>(key);
  return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const float* v = Find<float>(key);
  return v ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::DeleteKey(std::string_view key) {
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void SettingsStore::DeleteAll() { entries_.clear(); }

std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [key, value] : entries_) out.push_back(key);
  return out;
}

// Both the map and the JSON object sort their keys, so equal entries give equal text whatever
// order they were set in. Save() needs that to see that nothing changed.
std::string SettingsStore::Encode() const {
  json entries = json::object();
  for (const auto& [key, value] : entries_) {
    if (const int* i = std::get_if<int>(&value)) {
      entries[key] = {{"t", "i"}, {"v", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      entries[key] = {{"t", "f"}, {"v", WriteFloat(*f)}};
    } else {
      entries[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
    }
  }
  const json doc = {{"version", kFormatVersion}, {"entries", std::move(entries)}};

  std::string text;
  try {
    text = doc.dump(2);
  } catch (const json::type_error&) {
    Log::Warning("settings: some keys or texts are not valid UTF-8; their bad bytes are saved as U+FFFD");
    // Same indent and fill as the first attempt, so the layout stays the same and just the bad
    // bytes change.
    text = doc.dump(2, ' ', false, json::error_handler_t::replace);
  }
  text += '\n';
  return text;
}

bool SettingsStore::Save() const {
  if (path_.empty()) return true;
  std::string text = Encode();
  // Empty means the file's text is not known, as after a missing or kept-aside file, so even a
  // store without entries gets written.
  if (!fileText_.empty() && text == fileText_) return true;
  if (std::string failure = WriteFileAtomically(path_, text); !failure.empty()) {
    Log::Error("settings: could not save " + path_.string() + ": " + failure);
    return false;
  }
  // Updated after a successful write alone, so the next call tries a failed save again even with
  // no new changes.
  fileText_ = std::move(text);
  KeepSavedFiles();
  return true;
}

SettingsStore& SettingsStore::Current() {
  // Has no path, so Save() on it returns true and writes nothing. Values set here are not carried
  // over to a store registered later.
  static SettingsStore memoryOnly;
  return g_current ? *g_current : memoryOnly;
}

void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }

}  // namespace engine
