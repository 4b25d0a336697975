// The settings file as the game finds it on disk: opened, the game's values read the way the
// game reads them (sealed values opened), saved and opened again. A file that opens must come
// back from its save with the same entries, bit for bit.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/settings_store.h"
#include "fuzz/fuzz_check.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process, on memory when the system has one; removed when the run ends.
class ProcessFolder {
 public:
  ProcessFolder() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "zindra-settings-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    path_ = pattern;
  }
  ~ProcessFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& Folder() {
  static const ProcessFolder folder;
  return folder.path();
}

void Empty(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

// Which of the three types an entry holds: a key of another type reads as the fallback.
char KindOf(const engine::SettingsStore& store, const std::string& key) {
  if (store.GetInt(key, 1) == store.GetInt(key, 2)) return 'i';
  if (store.GetString(key, "\x01") != "\x01" || store.GetString(key, "\x02") != "\x02") return 's';
  return 'f';
}

// The entries of a store in a form that compares floats by their bits (NaN equals NaN).
std::vector<std::string> Entries(const engine::SettingsStore& store) {
  std::vector<std::string> entries;
  for (const std::string& key : store.keys()) {
    std::string entry = key + '\n' + KindOf(store, key);
    switch (entry.back()) {
      case 'i': entry += std::to_string(store.GetInt(key)); break;
      case 's': entry += store.GetString(key); break;
      default: {
        const float f = store.GetFloat(key);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        entry += std::to_string(bits);
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Reads the keys the game reads, through the same calls, so sealed values are opened.
void ReadLikeTheGame() {
  using zindra::CPlayerPrefs;
  using zindra::PrefKeys;
  CPlayerPrefs::GetInt(PrefKeys::CURRENCY);
  CPlayerPrefs::GetInt(PrefKeys::UNLOCKED_LEVEL);
  CPlayerPrefs::GetBool(PrefKeys::MUSIC_ENABLED, true);
  CPlayerPrefs::GetInt(PrefKeys::NumStarLevel(1));
  CPlayerPrefs::GetInt(PrefKeys::BoosterNumber(0));
  CPlayerPrefs::GetDouble(PrefKeys::ActionTime("rate"));
  CPlayerPrefs::GetString(PrefKeys::GameConfig("1"));
  CPlayerPrefs::GetPlainString(PrefKeys::Promotes("1"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = Folder();
  Empty(folder);
  const fs::path file = folder / engine::SettingsStore::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::SettingsStore store(file);
  engine::SettingsStore::SetCurrent(&store);
  ReadLikeTheGame();
  engine::SettingsStore::SetCurrent(nullptr);
  if (store.lastLoad() != engine::SettingsStore::LoadResult::Loaded) return 0;

  FUZZ_CHECK(store.Save());
  engine::SettingsStore reopened(file);
  FUZZ_CHECK(reopened.lastLoad() == engine::SettingsStore::LoadResult::Loaded);
  FUZZ_CHECK(Entries(reopened) == Entries(store));
  return 0;
}
