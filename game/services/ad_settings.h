#pragma once

// ---------------------------------------------------------------------------------------
// BUILD SETTINGS. The ad unit of each format, and how the game's own house ads behave
// when no outside network is built in. Never log the units.
// ---------------------------------------------------------------------------------------

namespace zindra::AdSettings {

inline constexpr const char* kBannerUnit = "zindra-house/banner";
inline constexpr const char* kInterstitialUnit = "zindra-house/interstitial";
// The rewarded and the rewarded-interstitial formats share one unit.
inline constexpr const char* kRewardedUnit = "zindra-house/rewarded";
inline constexpr const char* kAppOpenUnit = "zindra-house/app-open";

// How often a house-ad request is filled (0 to 1), and how long one takes to load, in
// seconds. --ad-fill-rate and --ad-latency replace them for one run.
inline constexpr double kHouseFillRate = 0.9;
inline constexpr double kHouseLatencySeconds = 1.2;

}  // namespace zindra::AdSettings
