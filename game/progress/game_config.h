#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zindra {

// The advertising unit identifiers the server may hand out, one per format and system.
struct Admob {
  std::string androidInterstitial;
  std::string iosInterstitial;
  std::string androidBanner;
  std::string iosBanner;
  std::string androidRewarded;
  std::string iosRewarded;
};

// The remote configuration document. Keys are the field names; an absent key keeps the
// default below.
struct GameConfig {
  Admob admob;
  int adPeriod = 0;
  int rewardedVideoPeriod = 0;
  int rewardedVideoAmount = 0;
  std::string androidPackageID;
  std::string iosAppID;
  std::string macAppID;
  std::string facebookPageID;

  // The document read and checked whole: a key of the wrong type, a negative number or a
  // text that is not a JSON object refuses it, with the reason in `error`.
  static std::optional<GameConfig> Parse(std::string_view text, std::string& error);
};

}  // namespace zindra
