/*
 * Hands out the timed ruby prizes from two stored preferences: the time of the last claim and the
 * table index of the next prize. Claim checks the wait, stores and saves both values, and then
 * tells its listeners.
 */
#include "game/services/timed_rewards.h"

#include <algorithm>
#include <cmath>

#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/pref_keys.h"

namespace zindra {

namespace {

int PrizeCount() { return static_cast<int>(TimedRewards::kRubies.size()); }

}  // namespace

Prize TimedRewards::GetReward(int index) {
  if (index < 0 || index >= PrizeCount()) index = 0;
  return {"rubies", kRubies[static_cast<size_t>(index)]};
}

int TimedRewards::NextIndex() {
  const int index = CPlayerPrefs::GetInt(PrefKeys::TIMED_REWARD_COUNT, 0);
  return index >= 0 && index < PrizeCount() ? index : 0;
}

double TimedRewards::SecondsUntilClaimable() {
  if (!CPlayerPrefs::HasKey(PrefKeys::TIMED_REWARD_TIME)) return 0;
  const double now = CUtils::GetCurrentTime();
  const double last = CPlayerPrefs::GetDouble(PrefKeys::TIMED_REWARD_TIME, 0);
  // A stored time 20000 seconds ahead exceeds the 14400 second interval and means no wait; one
  // 5000 ahead gives 19400, which the clamp cuts to 14400.
  if (!std::isfinite(last) || !std::isfinite(now) || last > now + kInterval) return 0;
  return std::clamp(last + kInterval - now, 0.0, kInterval);
}

bool TimedRewards::Claim() {
  if (!IsClaimable()) return false;
  const int index = NextIndex();
  CPlayerPrefs::SetDouble(PrefKeys::TIMED_REWARD_TIME, CUtils::GetCurrentTime());
  // Wraps at the table's end: index 2 is followed by 0.
  CPlayerPrefs::SetInt(PrefKeys::TIMED_REWARD_COUNT, (index + 1) % PrizeCount());
  CPlayerPrefs::Save();
  onClaimPrize.Invoke(index);
  return true;
}

}  // namespace zindra
