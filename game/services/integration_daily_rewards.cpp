/*
 * From OnEnable to OnDisable, listens to the static claim event and pays out the claimed day's
 * prize.
 */
#include "game/services/integration_daily_rewards.h"

#include <string>

#include "engine/core/log.h"
#include "game/progress/currency_controller.h"
#include "game/services/daily_rewards.h"

namespace zindra {

void IntegrationDailyRewards::OnEnable() { subscription_ = DailyRewards::onClaimPrize.Subscribe(&OnClaimPrize); }

void IntegrationDailyRewards::OnDisable() {
  DailyRewards::onClaimPrize.Unsubscribe(subscription_);
  subscription_ = 0;
}

void IntegrationDailyRewards::OnClaimPrize(int day) {
  const Prize prize = DailyRewards::GetReward(day);
  engine::Log::Info("Daily prize claimed: " + prize.unit + " " + std::to_string(prize.amount));
  // The amount alone decides what is credited; the unit goes no further than the log.
  CurrencyController::CreditBalance(prize.amount);
}

}  // namespace zindra
