#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The user's data folder for an application: $XDG_DATA_HOME/<appName> when that variable
// holds an absolute path, else $HOME/.local/share/<appName>. Empty when neither is known;
// the caller then keeps its settings in memory only. Nothing is created here: the store
// creates the folder on its first save.
std::filesystem::path DefaultDataFolder(std::string_view appName);

// Key-value settings: int, float and string entries, kept in memory until Save().
//
// File format (UTF-8 JSON, indented so a person can read and fix it):
//   {
//     "version": 1,
//     "entries": {
//       "music":  {"t": "i", "v": 1},
//       "volume": {"t": "f", "v": 0.75},
//       "name":   {"t": "s", "v": "Ana"}
//     }
//   }
// "t" is the type ("i" int, "f" float, "s" string) and "v" the value. An int is a JSON
// integer in the 32-bit range; a float is a JSON number in float range, or one of the
// strings "inf", "-inf", "nan" (JSON has no such numbers). Strings are UTF-8 text: bytes
// that are not valid UTF-8 are written as U+FFFD, with a log line.
//
// Robustness: Save() writes a temporary file beside the real one, syncs it, renames it over
// the real file and syncs the folder, so a crash at any moment leaves the old or the new
// complete file. Opening a file that cannot be read or parsed, or whose top level has the
// wrong shape, moves it aside to "<file>.unreadable-<n>" (first unused n from 1) and starts
// empty; single entries with a bad shape are skipped. Both are reported in the log.
// Something at the file's place that is not a regular file (a folder, a FIFO, a device) is
// moved aside the same way, unopened: a FIFO never makes the game wait for a writer.
//
// Not thread-safe: the game reads and writes its settings from the main thread.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr int kFormatVersion = 1;

  // What Open() found.
  enum class LoadResult { NoFile, Loaded, KeptAside };

  // A store with no file: values live in memory only and Save() has nothing to write.
  SettingsStore() = default;
  // Opens `file` (see Open).
  explicit SettingsStore(std::filesystem::path file);

  // Forgets the values in memory and loads `file`; a missing file gives an empty store.
  LoadResult Open(std::filesystem::path file);
  LoadResult lastLoad() const { return lastLoad_; }
  const std::filesystem::path& path() const { return path_; }

  bool HasKey(std::string_view key) const;
  // Reading a missing key, or a key holding another type, gives `fallback`.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // Setting a key replaces whatever it held, whatever its type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // In sorted order.
  std::vector<std::string> keys() const;

  // Replaces the values in memory with those of a settings file's `bytes`; no file is
  // touched. False, with the reason, when the bytes are not a settings document (the store
  // is then empty). Entries of a bad shape are skipped and their keys listed in `skipped`.
  // Never throws and never ends the program, whatever the bytes.
  bool Decode(std::string_view bytes, std::string* reason, std::vector<std::string>* skipped = nullptr);
  // The text Save() writes. Decode() of it gives back every entry, but for texts that were
  // not valid UTF-8 (their bad bytes come back as U+FFFD) and NaNs (any NaN comes back as
  // the quiet one).
  std::string Encode() const;

  // Writes every entry to the file. On failure logs why and returns false; the values in
  // memory stay as they are, so a later Save() can still write them. A store with no file
  // returns true, and so does one whose file already holds exactly what it would write
  // (the game saves at every scene start and result, mostly with nothing new). After a
  // write, the browser build starts copying the file to where it outlives the page
  // (kept_files.h).
  bool Save() const;

  // The store the game reads and writes. Until SetCurrent() gives one, a process-wide
  // memory-only store. SetCurrent(nullptr) goes back to it. The caller keeps ownership.
  static SettingsStore& Current();
  static void SetCurrent(SettingsStore* store);

 private:
  using Value = std::variant<int, float, std::string>;
  bool DecodeEntries(std::string_view bytes, std::string& reason, std::vector<std::string>* skipped);
  template <typename T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);

  std::filesystem::path path_;
  std::map<std::string, Value, std::less<>> entries_;
  LoadResult lastLoad_ = LoadResult::NoFile;
  // The text the file is known to hold: the last one written or read.
  mutable std::string fileText_;
};

}  // namespace engine
