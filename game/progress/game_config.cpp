/*
 * Turns configuration text into a GameConfig or refuses it whole. RemoteDocument::ParseObject
 * makes the JSON object, and a chain of readers then copies its keys into `config`. They share one
 * `error` string: the first failure fills it and the later readers return at once, so one check at
 * the end covers them all.
 */
#include "game/progress/game_config.h"

#include <climits>

#include "game/progress/remote_document.h"

namespace zindra {

namespace {

// Identifiers and store names are short; a longer value is not one of them.
constexpr size_t kMaxText = 256;

}  // namespace

// `error` has to come in empty, since the readers take text in it for an earlier failure.
std::optional<GameConfig> GameConfig::Parse(std::string_view text, std::string& error) {
  using namespace RemoteDocument;
  std::optional<nlohmann::json> document = ParseObject(text, error);
  if (!document) return std::nullopt;
  GameConfig config;
  if (auto admob = document->find("admob"); admob != document->end()) {
    if (!admob->is_object()) {
      error = std::string("admob: expected an object, found ") + admob->type_name();
      return std::nullopt;
    }
    Admob& a = config.admob;
    ReadString(*admob, "androidInterstitial", a.androidInterstitial, kMaxText, error);
    ReadString(*admob, "iosInterstitial", a.iosInterstitial, kMaxText, error);
    ReadString(*admob, "androidBanner", a.androidBanner, kMaxText, error);
    ReadString(*admob, "iosBanner", a.iosBanner, kMaxText, error);
    ReadString(*admob, "androidRewarded", a.androidRewarded, kMaxText, error);
    ReadString(*admob, "iosRewarded", a.iosRewarded, kMaxText, error);
    // Prefixed before the top-level keys are read, so only a failure inside this object gets it,
    // as in "admob.iosBanner: expected a string, found number".
    if (!error.empty()) error = "admob." + error;
  }
  ReadInt(*document, "adPeriod", config.adPeriod, 0, INT_MAX, error);
  ReadInt(*document, "rewardedVideoPeriod", config.rewardedVideoPeriod, 0, INT_MAX, error);
  ReadInt(*document, "rewardedVideoAmount", config.rewardedVideoAmount, 0, INT_MAX, error);
  ReadString(*document, "androidPackageID", config.androidPackageID, kMaxText, error);
  ReadString(*document, "iosAppID", config.iosAppID, kMaxText, error);
  ReadString(*document, "macAppID", config.macAppID, kMaxText, error);
  ReadString(*document, "facebookPageID", config.facebookPageID, kMaxText, error);
  if (!error.empty()) return std::nullopt;
  return config;
}

}  // namespace zindra
