/*
 * Turns ad formats and application states into words for log lines; a format value outside the
 * enumeration reads "Unknown", and a state other than Foreground reads "Background".
 */
#include "game/services/ad_network.h"

namespace zindra {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
    case AdFormat::AppOpen: return "App open";
  }
  return "Unknown";
}

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace zindra
