/*
 * Tests what the reward hooks do when a prize is claimed: both log it, but only the daily one
 * credits the currency. Claims are made through the static DailyRewards and TimedRewards calls,
 * the hook components hear of them, and the fixture records the resulting log lines and balance
 * increases. Disabling the hooks' object must silence them without stopping the claims themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/currency_controller.h"
#include "game/progress/pref_keys.h"
#include "game/services/daily_rewards.h"
#include "game/services/integration_daily_rewards.h"
#include "game/services/integration_timed_rewards.h"
#include "game/services/timed_rewards.h"
#include "tests/game/services/rewards_clock.h"

namespace zindra {
namespace {

using testing::RewardsClock;

// Both hooks on one object in a scene, a settable clock and fresh settings, with the log
// and the credits recorded.
class RewardsHooksTest : public ::testing::Test {
 protected:
  RewardsHooksTest() {
    // The claims are logged as information, which the tests otherwise leave out.
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
    credited_ = CurrencyController::onBallanceIncreased.Subscribe([this](int amount) { credits.push_back(amount); });
    hooks = &e.scene().CreateObject("Rewards");
    hooks->AddComponent<IntegrationDailyRewards>();
    hooks->AddComponent<IntegrationTimedRewards>();
  }
  // The sink and the subscription write into `log` and `credits`, which are destroyed before the
  // engine, so both are taken away first. The log level goes back to Warning for the tests that
  // follow.
  ~RewardsHooksTest() override {
    CurrencyController::onBallanceIncreased.Unsubscribe(credited_);
    engine::Log::SetSink(nullptr);
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
  }

  // Compares whole lines, so a caller must give the exact text, prefix and amount included.
  bool Logged(const std::string& line) const {
    for (const std::string& entry : log)
      if (entry == line) return true;
    return false;
  }

  // Declared before the engine, so the fresh settings and the test clock are in place before it
  // starts and are restored only after it is gone.
  RewardsClock clock;
  engine::Engine e;
  engine::GameObject* hooks = nullptr;
  std::vector<std::string> log;
  std::vector<int> credits;

 private:
  engine::Event<int>::Token credited_ = 0;
};

TEST_F(RewardsHooksTest, ADailyPrizeOfFiftyCreditsFiftyAndATimedPrizeCreditsNothing) {
  // Makes the next daily claim take entry 3 of the table, worth 50, where fresh settings would
  // start at the first entry.
  CPlayerPrefs::SetInt(PrefKeys::DAILY_REWARD_NEXT_DAY, 3);
  ASSERT_EQ(DailyRewards::GetReward(3).amount, 50);
  ASSERT_TRUE(DailyRewards::Claim());
  EXPECT_EQ(credits, std::vector<int>{50});
  EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY + 50);
  EXPECT_TRUE(Logged("Daily prize claimed: rubies 50"));

  ASSERT_TRUE(TimedRewards::Claim());
  // Still the single 50 from the daily prize: the timed claim added no entry and left the balance
  // alone.
  EXPECT_EQ(credits, std::vector<int>{50});
  EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY + 50);
  const Prize timed = TimedRewards::GetReward(0);
  EXPECT_TRUE(Logged("Timed prize claimed: " + timed.unit + " " + std::to_string(timed.amount)));
}

TEST_F(RewardsHooksTest, DisabledHooksHearNoClaimsAndEnabledAgainTheyHearEachOnce) {
  hooks->SetActive(false);
  ASSERT_TRUE(DailyRewards::Claim());
  ASSERT_TRUE(TimedRewards::Claim());
  EXPECT_TRUE(credits.empty());
  EXPECT_FALSE(Logged("Daily prize claimed: rubies 10"));

  hooks->SetActive(true);
  // The claims made while the hooks were off still count, so the daily prize needs a new day, and
  // this claim pays entry 1.
  clock.now += RewardsClock::kDay;
  ASSERT_TRUE(DailyRewards::Claim());
  EXPECT_EQ(credits, std::vector<int>{DailyRewards::GetReward(1).amount}) << "one credit, not one per enabling";
}

}  // namespace
}  // namespace zindra
