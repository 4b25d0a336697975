#include "game/progress/c_player_prefs.h"

#include <charconv>
#include <map>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/storage/crypto.h"
#include "engine/storage/settings_store.h"

namespace zindra {

namespace {

namespace Crypto = engine::Crypto;

bool gUseRijndael = true;

engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

// Derivation runs thousands of hash rounds; a key is derived once per name and reused, so
// writing a value (and saving after every balance change) stays cheap.
const Crypto::Key& CipherKey(std::string_view name) {
  static std::map<std::string, Crypto::Key, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(std::string(name), Crypto::DeriveKey(name, ZINDRA_SETTINGS_SALT)).first;
  return it->second;
}

// What was last reported unreadable under each key, so one bad value gives one log line
// however often it is read, and a new bad value gives a new one.
void ReportUnreadable(std::string_view key, std::string_view why) {
  static std::map<std::string, std::string, std::less<>> reported;
  std::string stored = Store().GetString(key) + '\n' + std::to_string(Store().GetInt(key));
  auto it = reported.find(key);
  if (it != reported.end() && it->second == stored) return;
  reported[std::string(key)] = stored;
  engine::Log::Warning("Settings value \"" + std::string(key) + "\" " + std::string(why) + "; using the default");
}

void StoreSealed(std::string_view key, std::string_view plaintext) {
  std::optional<std::string> sealed = Crypto::Encrypt(plaintext, CipherKey(key));
  if (!sealed) {
    // Keeping the old value is better than writing one we could never read back.
    engine::Log::Error("Could not seal settings value \"" + std::string(key) + "\"; it keeps its old value");
    return;
  }
  Store().SetString(key, *sealed);
}

// The opened text of a sealed entry; nullopt when absent or unreadable.
std::optional<std::string> OpenSealed(std::string_view key) {
  if (!Store().HasKey(key)) return std::nullopt;
  // An entry of another type reads as empty text, which never opens either.
  std::optional<std::string> opened = Crypto::Decrypt(Store().GetString(key), CipherKey(key));
  if (!opened) ReportUnreadable(key, "does not open (altered, or copied from another key)");
  return opened;
}


std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}


// The stored integer; nullopt when absent or unreadable.
std::optional<int> ReadInt(std::string_view key) {
  if (!gUseRijndael) {
    if (!Store().HasKey(key)) return std::nullopt;
    // A plain entry of another type is unreadable as an integer: two fallbacks tell.
    int a = Store().GetInt(key, 0), b = Store().GetInt(key, 1);
    if (a != b) {
      ReportUnreadable(key, "is not an integer entry");
      return std::nullopt;
    }
    return a;
  }
  std::optional<std::string> text = OpenSealed(key);
  if (!text) return std::nullopt;
  std::optional<int> value = ParseInt(*text);
  if (!value) ReportUnreadable(key, "is not a whole number");
  return value;
}

class PlainSwitch {
 public:
  PlainSwitch() : was_(gUseRijndael) { gUseRijndael = false; }
  ~PlainSwitch() { gUseRijndael = was_; }
  PlainSwitch(const PlainSwitch&) = delete;
  PlainSwitch& operator=(const PlainSwitch&) = delete;

 private:
  bool was_;
};

}  // namespace

bool CPlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

int CPlayerPrefs::GetInt(std::string_view key, int defaultValue) { return ReadInt(key).value_or(defaultValue); }

void CPlayerPrefs::SetInt(std::string_view key, int value) {
  if (!gUseRijndael) {
    Store().SetInt(key, value);
    return;
  }
  StoreSealed(key, std::to_string(value));
}

bool CPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  std::optional<int> value = ReadInt(key);
  return value ? *value == 1 : defaultValue;
}

void CPlayerPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::string CPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (!gUseRijndael) return Store().GetString(key, defaultValue);
  std::optional<std::string> text = OpenSealed(key);
  return text ? *text : std::string(defaultValue);
}

void CPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (!gUseRijndael) {
    Store().SetString(key, value);
    return;
  }
  StoreSealed(key, value);
}

double CPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
  std::string text = Store().GetString(key, engine::RoundTripText(defaultValue));
  if (text.empty()) return 0;
  std::optional<double> value = engine::ParseDouble(text);
  if (!value) {
    ReportUnreadable(key, "is not a number");
    return defaultValue;
  }
  return *value;
}

void CPlayerPrefs::SetDouble(std::string_view key, double value) {
  Store().SetString(key, engine::RoundTripText(value));
}

engine::SettingsStore::LoadResult CPlayerPrefs::OpenStore(engine::SettingsStore& store,
                                                         const std::filesystem::path& dataDir) {
  std::filesystem::path folder = dataDir.empty() ? engine::DefaultDataFolder("zindra") : dataDir;
  engine::SettingsStore::LoadResult result = engine::SettingsStore::LoadResult::NoFile;
  if (folder.empty())
    engine::Log::Warning("No data folder known; progress is kept in memory only");
  else
    result = store.Open(folder / engine::SettingsStore::kFileName);
  engine::SettingsStore::SetCurrent(&store);
  return result;
}

bool CPlayerPrefs::Save() { return Store().Save(); }

void CPlayerPrefs::useRijndael(bool on) { gUseRijndael = on; }
bool CPlayerPrefs::rijndaelEnabled() { return gUseRijndael; }

void CPlayerPrefs::SetPlainString(std::string_view key, std::string_view value) {
  PlainSwitch plain;
  SetString(key, value);
}

std::string CPlayerPrefs::GetPlainString(std::string_view key, std::string_view defaultValue) {
  PlainSwitch plain;
  return GetString(key, defaultValue);
}

}  // namespace zindra
