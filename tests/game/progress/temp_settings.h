#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/settings_store.h"
#include "game/progress/c_player_prefs.h"
#include "tests/support/temp_folder.h"

namespace zindra::testing {

// A settings store in a fresh temporary folder, current for the life of the fixture.
class TempSettings {
 public:
  TempSettings() { CPlayerPrefs::OpenStore(store_, folder_.path()); }
  ~TempSettings() {
    engine::SettingsStore::SetCurrent(nullptr);
    CPlayerPrefs::useRijndael(true);
  }
  TempSettings(const TempSettings&) = delete;
  TempSettings& operator=(const TempSettings&) = delete;

  engine::SettingsStore& store() { return store_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  std::filesystem::path file() const { return folder_ / engine::SettingsStore::kFileName; }

  // Saves and gives the file's text, as a person opening it would see it.
  std::string SavedText() {
    store_.Save();
    std::ifstream in(file());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  nlohmann::json SavedJson() { return nlohmann::json::parse(SavedText()); }
  // Writes the document over the file and reopens it, as a hand edit between runs.
  void Rewrite(const nlohmann::json& document) {
    std::ofstream(file(), std::ios::trunc) << document.dump(2);
    store_.Open(file());
  }
  void Reopen() { store_.Open(file()); }
  // Puts a file saved by an earlier run in place and reads it, as the next run would.
  void RestoreFrom(const std::filesystem::path& savedFile) {
    std::filesystem::copy_file(savedFile, file(), std::filesystem::copy_options::overwrite_existing);
    Reopen();
  }

 private:
  // Made before the store opens its file in it, removed after the store is gone.
  TempFolder folder_{"zindra-prefs"};
  engine::SettingsStore store_;
};

}  // namespace zindra::testing
