#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/connect_server.h"
#include "game/progress/promote.h"

namespace zindra {

// Keeps the list of promoted apps: the last good document stored under KeyPref, and on
// every entry into its scene a fresh download that replaces it only when it reads whole.
// Each promotion's picture is cached so the quit dialog can show it offline. No installed
// app can be seen from here (CUtils::IsAppInstalled), so promotions never grant rewards.
class PromoteController : public ConnectServer {
 public:
  static inline PromoteController* instance = nullptr;

  std::optional<std::vector<Promote>> promotes;

  std::string KeyPref() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // `promotes` when set; otherwise the stored copy's list when it reads; otherwise none.
  std::optional<std::vector<Promote>> GetPromotes() const;
  // The list stored under `key`, when it reads (a copy that does not is logged).
  static std::optional<std::vector<Promote>> ReadStored(const std::string& key);
  // A downloaded document: when it reads whole it is stored, becomes `promotes` and every
  // promotion's picture is cached; otherwise it is logged and dropped, keeping the stored
  // copy and `promotes`.
  void ApplyPromotion(const std::string& data);
  // One promotion of the type, drawn uniformly among those whose picture is cached.
  std::optional<Promote> GetPromote(Promote::PromoteType promoteType) const;
  static void OnInstallClick(std::string_view package);
};

}  // namespace zindra
