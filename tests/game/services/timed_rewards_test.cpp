/*
 * Tests the wait between timed prizes, the order they come in, and how stored state is read back,
 * all on a clock moved by hand. A successful claim raises onClaimPrize with the prize's index and
 * starts a wait of kInterval. Each test creates its RewardsClock first, because the static
 * TimedRewards calls read the settings and the time it sets up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"
#include "game/services/timed_rewards.h"
#include "tests/game/services/rewards_clock.h"

namespace zindra {
namespace {

using testing::RewardsClock;
constexpr double kInterval = TimedRewards::kInterval;

// Records the index of each claim while it lives. The event is static and the handler points at
// this object, so the destructor has to unsubscribe.
class ClaimedPrizes {
 public:
  ClaimedPrizes() { token_ = TimedRewards::onClaimPrize.Subscribe([this](int index) { indexes.push_back(index); }); }
  ~ClaimedPrizes() { TimedRewards::onClaimPrize.Unsubscribe(token_); }
  std::vector<int> indexes;

 private:
  engine::Event<int>::Token token_ = 0;
};

TEST(TimedRewardsTest, ThePrizeIsClaimableAtOnceThenOnceEveryInterval) {
  RewardsClock clock;
  ClaimedPrizes claimed;
  EXPECT_DOUBLE_EQ(TimedRewards::SecondsUntilClaimable(), 0);
  EXPECT_TRUE(TimedRewards::Claim());
  EXPECT_DOUBLE_EQ(TimedRewards::SecondsUntilClaimable(), kInterval);
  EXPECT_FALSE(TimedRewards::Claim());
  // Ninety seconds short of the interval the claim is refused; adding them lands exactly on the
  // boundary, which already counts as claimable.
  clock.now += kInterval - 90;
  EXPECT_DOUBLE_EQ(TimedRewards::SecondsUntilClaimable(), 90);
  EXPECT_FALSE(TimedRewards::Claim());
  clock.now += 90;
  EXPECT_TRUE(TimedRewards::IsClaimable());
  EXPECT_TRUE(TimedRewards::Claim());
  clock.now += kInterval;
  EXPECT_TRUE(TimedRewards::Claim());
  clock.now += kInterval;
  EXPECT_TRUE(TimedRewards::Claim());
  // Four claims succeeded and the refused ones raised no event. After prize 2 the order wraps to
  // 0, so the next index is 1.
  EXPECT_EQ(claimed.indexes, (std::vector<int>{0, 1, 2, 0}));

  clock.settings.Reopen();
  EXPECT_FALSE(TimedRewards::IsClaimable()) << "the wait survives a restart";
  EXPECT_EQ(TimedRewards::NextIndex(), 1);
}

TEST(TimedRewardsTest, AClockGoneBackwardsNeverStretchesTheWaitBeyondOneInterval) {
  RewardsClock clock;
  TimedRewards::Claim();
  clock.now -= 3 * RewardsClock::kDay;
  EXPECT_DOUBLE_EQ(TimedRewards::SecondsUntilClaimable(), 0) << "a stored claim far ahead of the clock";
  // The claim was at noon, so half an interval earlier the plain remainder would be one and a half
  // intervals; it is capped at one.
  clock.now = RewardsClock::kNoon - kInterval / 2;
  EXPECT_DOUBLE_EQ(TimedRewards::SecondsUntilClaimable(), kInterval);
  EXPECT_FALSE(TimedRewards::Claim());
}

TEST(TimedRewardsTest, StoredStateItCannotBelieveReadsAsNeverClaimed) {
  struct Case {
    const char* name;
    const char* time;
    int count;
  };
  // The last two cases store the time as "0", a claim in 1970 whose wait is long over, so only the
  // count is put to the test there.
  const Case cases[] = {
      {"not a number", "soon", 0}, {"nan", "nan", 0},     {"infinity", "inf", 0},
      {"far future", "1e300", 0},  {"empty", "", 0},      {"count past the table", "0", 99},
      {"negative count", "0", -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardsClock clock;
    clock.settings.store().SetString(PrefKeys::TIMED_REWARD_TIME, c.time);
    CPlayerPrefs::SetInt(PrefKeys::TIMED_REWARD_COUNT, c.count);
    ClaimedPrizes claimed;
    EXPECT_EQ(TimedRewards::NextIndex(), 0);
    EXPECT_TRUE(TimedRewards::Claim());
    EXPECT_EQ(claimed.indexes, std::vector<int>{0});
    // The claim has replaced the bad state with a good one, so the ordinary wait now holds.
    EXPECT_FALSE(TimedRewards::Claim());
  }
}

}  // namespace
}  // namespace zindra
