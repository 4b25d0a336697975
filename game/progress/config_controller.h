#pragma once

#include <optional>
#include <string>

#include "game/progress/connect_server.h"
#include "game/progress/game_config.h"

namespace zindra {

// Keeps the remote configuration: the last good document stored under KeyPref, and on
// every entry into its scene a fresh download that replaces it only when it reads whole.
class ConfigController : public ConnectServer {
 public:
  static inline ConfigController* instance = nullptr;

  std::optional<GameConfig> config;

  std::string KeyPref() const;
  static const std::optional<GameConfig>& Config();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A downloaded document: stored and made `config` when it reads as a GameConfig;
  // otherwise logged and dropped, keeping the stored copy and `config`.
  void ApplyConfig(const std::string& data);
  // `config` from the stored copy, when there is one that reads; else it stays.
  void GetConfig();
};

}  // namespace zindra
