/*
 * Checks the rules of the seven-day reward calendar without any dialog: which day comes next, when
 * it can be claimed and which days show as claimed. Each test puts a RewardsClock in charge of
 * time and settings, moves its now by seconds or days and calls Claim(). The days announced by the
 * claim event are collected in order and compared at the end. The later tests feed in clocks that
 * went backwards, stored values that make no sense and times that no calendar can hold.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"
#include "game/services/daily_rewards.h"
#include "tests/game/services/rewards_clock.h"

namespace zindra {
namespace {

using testing::RewardsClock;
constexpr double kDay = RewardsClock::kDay;

// Records the days the calendar announces as claimed.
class ClaimedDays {
 public:
  // The event is static and the lambda holds this object, so the destructor has to unsubscribe
  // with the token kept here.
  ClaimedDays() { token_ = DailyRewards::onClaimPrize.Subscribe([this](int day) { days.push_back(day); }); }
  ~ClaimedDays() { DailyRewards::onClaimPrize.Unsubscribe(token_); }
  std::vector<int> days;

 private:
  engine::Event<int>::Token token_ = 0;
};

TEST(DailyRewardsTest, TheCalendarGrowsOverSevenDaysOfRubiesAndStartsOver) {
  for (int day = 1; day < DailyRewards::kDays; ++day)
    EXPECT_GT(DailyRewards::GetReward(day).amount, DailyRewards::GetReward(day - 1).amount) << day;
  EXPECT_EQ(DailyRewards::GetReward(0).unit, "rubies");
  EXPECT_EQ(DailyRewards::GetReward(3).amount, 50);
  // A day outside 0 to 6 reads as the first day. It does not wrap: -1 would otherwise give day 6,
  // which pays more.
  EXPECT_EQ(DailyRewards::GetReward(-1).amount, DailyRewards::GetReward(0).amount);
  EXPECT_EQ(DailyRewards::GetReward(DailyRewards::kDays).amount, DailyRewards::GetReward(0).amount);

  RewardsClock clock;
  ClaimedDays claimed;
  // One claim more than the calendar has days, so the eighth has to come out as day 0 again.
  for (int i = 0; i < DailyRewards::kDays + 1; ++i) {
    EXPECT_TRUE(DailyRewards::Claim()) << i;
    clock.now += kDay;
  }
  EXPECT_EQ(claimed.days, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
}

TEST(DailyRewardsTest, ADayIsClaimedOncePerCalendarDayAndTheNextOpensAtMidnight) {
  RewardsClock clock;
  // Noon less half a day is that day's midnight, and a day less one second later is its last
  // second.
  clock.now = RewardsClock::kNoon - kDay / 2 + kDay - 1;  // 23:59:59
  ClaimedDays claimed;
  EXPECT_TRUE(DailyRewards::IsClaimable());
  EXPECT_FALSE(DailyRewards::IsClaimed(0));
  EXPECT_TRUE(DailyRewards::Claim());
  EXPECT_TRUE(DailyRewards::IsClaimed(0));
  EXPECT_FALSE(DailyRewards::IsClaimed(1));
  EXPECT_FALSE(DailyRewards::IsClaimable());
  EXPECT_FALSE(DailyRewards::Claim()) << "the same second again";
  EXPECT_EQ(DailyRewards::NextDay(), 1);
  // A single second is enough, because what counts is the calendar day and not 24 hours since the
  // last claim.
  clock.now += 1;  // midnight
  EXPECT_TRUE(DailyRewards::IsClaimable());
  EXPECT_TRUE(DailyRewards::Claim());
  // Almost a full day after the second claim, yet still the same date, so the claim is refused.
  clock.now += kDay - 1;  // 23:59:59 of that day
  EXPECT_FALSE(DailyRewards::Claim());
  EXPECT_EQ(claimed.days, (std::vector<int>{0, 1}));
}

TEST(DailyRewardsTest, AMissedDayContinuesTheCalendarAndAFinishedRoundStaysOnShowUntilTomorrow) {
  RewardsClock clock;
  ClaimedDays claimed;
  DailyRewards::Claim();
  // Three days go by unclaimed. The calendar neither restarts at 0 nor skips ahead, and the next
  // claim is day 1.
  clock.now += 4 * kDay;
  DailyRewards::Claim();
  EXPECT_EQ(claimed.days, (std::vector<int>{0, 1}));

  // Claims days 2 to 6 and so finishes the round. The next day is then already 0, but all seven
  // stay ticked until the date changes, otherwise the last tick would vanish as soon as it was
  // earned.
  for (int day = 2; day < DailyRewards::kDays; ++day) {
    clock.now += kDay;
    DailyRewards::Claim();
  }
  EXPECT_EQ(DailyRewards::NextDay(), 0);
  for (int day = 0; day < DailyRewards::kDays; ++day) EXPECT_TRUE(DailyRewards::IsClaimed(day)) << day;
  clock.now += kDay;
  for (int day = 0; day < DailyRewards::kDays; ++day) EXPECT_FALSE(DailyRewards::IsClaimed(day)) << day;
  EXPECT_TRUE(DailyRewards::IsClaimable());
}

TEST(DailyRewardsTest, AClockGoneBackwardsWaitsForTheDayAfterTheLastClaim) {
  RewardsClock clock;
  ClaimedDays claimed;
  DailyRewards::Claim();
  // Half a day and one second before noon is 23:59:59 of the previous day, the smallest step back
  // in whole seconds that changes the date. The second value goes back three whole days.
  for (double back : {kDay / 2 + 1, 3 * kDay}) {
    SCOPED_TRACE(back);
    clock.now = RewardsClock::kNoon - back;
    EXPECT_FALSE(DailyRewards::IsClaimable());
    EXPECT_FALSE(DailyRewards::Claim());
    EXPECT_TRUE(DailyRewards::IsClaimed(0));
  }
  // The first day after the last claim, counted from the original noon. Turning the clock back has
  // neither won a claim nor lost the place in the calendar.
  clock.now = RewardsClock::kNoon + kDay;
  EXPECT_TRUE(DailyRewards::Claim());
  EXPECT_EQ(claimed.days, (std::vector<int>{0, 1}));
}

TEST(DailyRewardsTest, TheStateSurvivesARestart) {
  RewardsClock clock;
  DailyRewards::Claim();
  // Reopening the settings makes the calendar read its state from what was stored.
  clock.settings.Reopen();
  EXPECT_FALSE(DailyRewards::IsClaimable());
  EXPECT_EQ(DailyRewards::NextDay(), 1);
}

TEST(DailyRewardsTest, StoredStateItCannotBelieveReadsAsAFreshCalendar) {
  constexpr int kToday = 20'000;
  struct Case {
    const char* name;
    // The store is passed in for the cases that write past CPlayerPrefs, which seals the values it
    // is given.
    void (*write)(engine::SettingsStore&);
  };
  // Valid next days are 0 to 6, so 7 is the first one past the end. A last claim eight days ahead
  // is not believed, although the test above accepts one and three days ahead as a clock set back.
  const Case cases[] = {
      {"next day past the calendar", [](engine::SettingsStore&) { CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_NEXT_DAY, 7); }},
      {"negative next day", [](engine::SettingsStore&) { CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_NEXT_DAY, -3); }},
      {"huge next day",
       [](engine::SettingsStore&) { CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_NEXT_DAY, std::numeric_limits<int>::max()); }},
      {"last claim years ahead",
       [](engine::SettingsStore&) { CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_LAST_DAY, std::numeric_limits<int>::max()); }},
      {"last claim eight days ahead",
       [](engine::SettingsStore&) { CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_LAST_DAY, kToday + 8); }},
      {"negative last claim", [](engine::SettingsStore&) { CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_LAST_DAY, -5); }},
      {"sealed text that is no number",
       [](engine::SettingsStore&) { CPlayerPrefs::SetString(PrefKeys::DAILY_REWARD_LAST_DAY, "tomorrow"); }},
      {"plain text where a sealed value belongs",
       [](engine::SettingsStore& store) {
         // Even "3", which would be a valid day, is refused because it was not written sealed.
         store.SetString(PrefKeys::DAILY_REWARD_NEXT_DAY, "3");
         store.SetString(PrefKeys::DAILY_REWARD_LAST_DAY, "not base64 at all!");
       }},
      {"a plain integer entry", [](engine::SettingsStore& store) { store.SetInt(PrefKeys::DAILY_REWARD_LAST_DAY, kToday); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new clock with its own settings for each case, so one bad value cannot hide behind
    // another.
    RewardsClock clock;
    c.write(clock.settings.store());
    ClaimedDays claimed;
    EXPECT_EQ(DailyRewards::NextDay(), 0);
    EXPECT_FALSE(DailyRewards::IsClaimed(0));
    EXPECT_TRUE(DailyRewards::Claim());
    EXPECT_EQ(claimed.days, std::vector<int>{0});
    // The first claim has replaced the bad state with a good one, so the once-a-day rule holds
    // again.
    EXPECT_FALSE(DailyRewards::Claim());
  }
}

TEST(DailyRewardsTest, AClockNoCalendarHoldsClaimsNothing) {
  // Converting NaN, infinity or 1e300 to an integer day is undefined in C++, so such a time has to
  // be caught before the conversion. -kDay converts well enough but gives a day before day 0.
  for (double now : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -kDay, 1e300}) {
    SCOPED_TRACE(now);
    RewardsClock clock;
    clock.now = now;
    EXPECT_FALSE(DailyRewards::IsClaimable());
    EXPECT_FALSE(DailyRewards::Claim());
    // A refused claim must write nothing, or a broken clock would leave a bad last day behind for
    // when the time is right again.
    EXPECT_FALSE(CPlayerPrefs::HasKey(PrefKeys::DAILY_REWARD_LAST_DAY));
  }
}

}  // namespace
}  // namespace zindra
