#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/settings_store.h"

namespace zindra {

// Typed access to the settings store (engine::SettingsStore::Current()) for game data.
//
// Integers, booleans and strings are sealed with AES-256-GCM under a key derived from the
// settings key's own name and the build's salt, and stored as Base64 string entries under
// their plain names. Because every name has its own cipher key, a sealed value copied to
// another name fails to open there. Booleans are the integers 1 and 0. Doubles are plain
// round-trip decimal text whatever the switch says.
//
// A stored value that cannot be opened or parsed reads as absent (the default), with one
// log line per bad value however often it is read.
//
// Main thread only.
class CPlayerPrefs {
 public:
  CPlayerPrefs() = delete;

  static bool HasKey(std::string_view key);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  // Only a stored 1 reads as true.
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  // An empty stored text reads as 0.
  static double GetDouble(std::string_view key, double defaultValue = 0);
  static void SetDouble(std::string_view key, double value);

  // At start-up: opens settings.json in `dataDir` (the user's data folder for "zindra"
  // when empty; memory only when there is neither) into `store`, which the caller keeps
  // alive, and makes it the current store.
  static engine::SettingsStore::LoadResult OpenStore(engine::SettingsStore& store,
                                                     const std::filesystem::path& dataDir = {});

  // Writes the store to disk now (atomically). False, with a log line, when it could not.
  // Call it at quit too.
  static bool Save();

  // The encryption switch, on from start-up. With it off, integers are plain integer
  // entries and strings plain string entries.
  static void useRijndael(bool on);
  static bool rijndaelEnabled();

  // Downloaded documents (remote configuration, promotion list) are kept readable: these
  // turn the switch off around one plain string access and restore it afterwards.
  static void SetPlainString(std::string_view key, std::string_view value);
  static std::string GetPlainString(std::string_view key, std::string_view defaultValue = "");
};

}  // namespace zindra
