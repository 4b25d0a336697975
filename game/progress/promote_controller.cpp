/*
 * Loads the stored promotion list, then asks for a newer one and offers entries from whichever is
 * current. Stored and downloaded text both pass through ParsePromotes, so the same rules hold for
 * each. GetPromote works on `promotes` in memory and checks the picture cache at every call, so an
 * entry becomes available once its picture has been stored.
 */
#include "game/progress/promote_controller.h"

#include "engine/core/log.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/pref_keys.h"

namespace zindra {

std::string PromoteController::KeyPref() const { return PrefKeys::Promotes(versionAPI); }

void PromoteController::Awake() { instance = this; }

void PromoteController::Start() {
  // Filled before the download is requested, so the stored list can serve until a new one arrives.
  promotes = GetPromotes();
  Download("promote.txt", [this](const std::string& data) { ApplyPromotion(data); });
}

void PromoteController::OnDestroy() {
  // A later instance may have taken the pointer; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

std::optional<std::vector<Promote>> PromoteController::GetPromotes() const {
  if (promotes) return promotes;
  return ReadStored(KeyPref());
}

std::optional<std::vector<Promote>> PromoteController::ReadStored(const std::string& key) {
  if (!CPlayerPrefs::HasKey(key)) return std::nullopt;
  std::string error;
  std::optional<std::vector<Promote>> stored = ParsePromotes(CPlayerPrefs::GetPlainString(key), error);
  if (!stored) engine::Log::Warning("the stored promotion list cannot be read (" + error + ")");
  return stored;
}

void PromoteController::ApplyPromotion(const std::string& data) {
  std::string error;
  std::optional<std::vector<Promote>> parsed = ParsePromotes(data, error);
  if (!parsed) {
    engine::Log::Warning("the downloaded promotion list is refused (" + error + "); the last good copy stays");
    return;
  }
  // The text is kept exactly as received, so ReadStored can parse it again on a later run.
  CPlayerPrefs::SetPlainString(KeyPref(), data);
  promotes = std::move(parsed);
  for (const Promote& p : *promotes) StartRoutine(CUtils::CachePicture(p.featureUrl));
}

std::optional<Promote> PromoteController::GetPromote(Promote::PromoteType promoteType) const {
  if (!promotes) return std::nullopt;
  std::vector<Promote> shown;
  for (const Promote& p : *promotes)
    if (p.type == promoteType && CUtils::IsCacheExists(p.featureUrl)) shown.push_back(p);
  return CUtils::GetRandom(shown);
}

void PromoteController::OnInstallClick(std::string_view package) {
  CPlayerPrefs::SetBool(PrefKeys::ClickedInstall(package), true);
}

}  // namespace zindra
