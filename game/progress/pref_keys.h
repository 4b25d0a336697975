#pragma once

#include <string>
#include <string_view>

namespace zindra {

// Every settings key the game uses. Composite keys are plain concatenations with numbers in
// decimal, so level 12's stars live under "num_star_level_12".
struct PrefKeys {
  static constexpr const char* CURRENCY = "coins";
  static constexpr const char* CURRENT_LEVEL = "current_level";
  // Reserved for a save-format migration; nothing writes it yet.
  static constexpr const char* SAVE_VERSION_CODE = "save_version_code";
  static constexpr const char* UNLOCKED_LEVEL = "unlocked_level";
  static constexpr const char* MUSIC_ENABLED = "music_enabled";
  static constexpr const char* SOUND_ENABLED = "sound_enabled";
  static constexpr const char* ASK_RATE_TIME = "ask_rate_time";
  static constexpr const char* RATE_GAME = "rate_game";
  static constexpr const char* LEADERBOARD_SCORE = "leaderboard_score";
  static constexpr const char* ANDROID_VERSION = "android_version";
  static constexpr const char* IOS_VERSION = "ios_version";
  static constexpr const char* WP_VERSION = "wp_version";
  // Plain integer request flags passed between dialogs, written straight into the store.
  static constexpr const char* VIDEO_CLICK = "videoclick";
  static constexpr const char* BUY_RUBI = "buyrubi";
  // The daily-prize calendar: the day the next claim takes (0 to 6) and the calendar day
  // (days since 1970 on the local clock) of the last claim.
  static constexpr const char* DAILY_REWARD_NEXT_DAY = "daily_reward_next_day";
  static constexpr const char* DAILY_REWARD_LAST_DAY = "daily_reward_last_day";
  // The timed prize: when it was last claimed (seconds, plain) and how many were claimed.
  static constexpr const char* TIMED_REWARD_TIME = "timed_reward_time";
  static constexpr const char* TIMED_REWARD_COUNT = "timed_reward_count";

  static std::string NumStarLevel(int level);
  static std::string NumAttemptLevel(int level);
  static std::string BoosterNumber(int boosterId);
  static std::string GuideDone(std::string_view guideTypeName);
  static std::string GameConfig(std::string_view versionApi);
  static std::string Promotes(std::string_view versionApi);
  static std::string ClickedInstall(std::string_view packageName);
  static std::string ActionTime(std::string_view actionName);
  static std::string NumofEnterScene(std::string_view sceneName);
};

}  // namespace zindra
