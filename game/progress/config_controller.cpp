/*
 * Awake restores the stored configuration, then Start requests a fresh one. Both texts must pass
 * GameConfig::Parse before they reach `config`, so a text that fails leaves the earlier value in
 * place.
 */
#include "game/progress/config_controller.h"

#include "engine/core/log.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace zindra {

std::string ConfigController::KeyPref() const { return PrefKeys::GameConfig(versionAPI); }

const std::optional<GameConfig>& ConfigController::Config() {
  // Static, so the returned reference stays valid when there is no instance.
  static const std::optional<GameConfig> none;
  return instance ? instance->config : none;
}

void ConfigController::Awake() {
  instance = this;
  GetConfig();
}

void ConfigController::Start() {
  Download("config.txt", [this](const std::string& data) { ApplyConfig(data); });
}

void ConfigController::OnDestroy() {
  // Another controller may have taken the slot in its own Awake; destroying this one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

void ConfigController::ApplyConfig(const std::string& data) {
  std::string error;
  std::optional<GameConfig> parsed = GameConfig::Parse(data, error);
  if (!parsed) {
    engine::Log::Warning("the downloaded configuration is refused (" + error + "); the last good copy stays");
    return;
  }
  // Stored only after parsing succeeded, and as the original text, which GetConfig parses again.
  CPlayerPrefs::SetPlainString(KeyPref(), data);
  config = std::move(parsed);
}

void ConfigController::GetConfig() {
  if (!CPlayerPrefs::HasKey(KeyPref())) return;
  std::string error;
  if (std::optional<GameConfig> stored = GameConfig::Parse(CPlayerPrefs::GetPlainString(KeyPref()), error)) {
    config = std::move(stored);
  } else {
    engine::Log::Warning("the stored configuration cannot be read (" + error + ")");
  }
}

}  // namespace zindra
