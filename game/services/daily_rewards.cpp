#include "game/services/daily_rewards.h"

#include <cmath>
#include <optional>

#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/pref_keys.h"

namespace zindra {

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;
constexpr int kNever = -1;

// Today as days since 1970 on the local clock; none for a clock reading no calendar holds.
std::optional<int> Today() {
  const double days = std::floor(CUtils::GetCurrentTime() / kSecondsPerDay);
  if (!std::isfinite(days) || days < 0 || days > 1e8) return std::nullopt;
  return static_cast<int>(days);
}

struct State {
  int nextDay = 0;
  int lastDay = kNever;
};

// The stored state, or a fresh calendar when what is stored cannot be believed.
State Load(int today) {
  State state{CPlayerPrefs::GetInt(PrefKeys::DAILY_REWARD_NEXT_DAY, 0),
              CPlayerPrefs::GetInt(PrefKeys::DAILY_REWARD_LAST_DAY, kNever)};
  const bool dayInRange = state.nextDay >= 0 && state.nextDay < DailyRewards::kDays;
  const bool lastDayBelievable = state.lastDay == kNever || (state.lastDay >= 0 && state.lastDay <= today + DailyRewards::kDays);
  if (!dayInRange || !lastDayBelievable) return {};
  return state;
}

}  // namespace

Prize DailyRewards::GetReward(int day) {
  if (day < 0 || day >= kDays) day = 0;
  return {"rubies", kRubies[static_cast<size_t>(day)]};
}

int DailyRewards::NextDay() {
  const std::optional<int> today = Today();
  return today ? Load(*today).nextDay : 0;
}

bool DailyRewards::IsClaimable() {
  const std::optional<int> today = Today();
  return today && *today > Load(*today).lastDay;
}

bool DailyRewards::IsClaimed(int day) {
  const std::optional<int> today = Today();
  if (!today) return false;
  const State state = Load(*today);
  // The seventh day's claim starts the next round at once; until tomorrow the finished
  // round stays on show.
  const int claimed = state.nextDay == 0 && state.lastDay >= *today ? kDays : state.nextDay;
  return day >= 0 && day < claimed;
}

bool DailyRewards::Claim() {
  const std::optional<int> today = Today();
  if (!today) return false;
  const State state = Load(*today);
  if (*today <= state.lastDay) return false;
  CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_NEXT_DAY, (state.nextDay + 1) % kDays);
  CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_LAST_DAY, *today);
  CPlayerPrefs::Save();
  onClaimPrize.Invoke(state.nextDay);
  return true;
}

}  // namespace zindra
