/*
 * Listens to the static claim event between OnEnable and OnDisable and writes each claimed prize
 * to the log.
 */
#include "game/services/integration_timed_rewards.h"

#include <string>

#include "engine/core/log.h"
#include "game/services/timed_rewards.h"

namespace zindra {

void IntegrationTimedRewards::OnEnable() { subscription_ = TimedRewards::onClaimPrize.Subscribe(&OnClaimPrize); }

void IntegrationTimedRewards::OnDisable() {
  // The token kept by OnEnable tells the event which subscription to drop.
  TimedRewards::onClaimPrize.Unsubscribe(subscription_);
  subscription_ = 0;
}

void IntegrationTimedRewards::OnClaimPrize(int index) {
  const Prize prize = TimedRewards::GetReward(index);
  engine::Log::Info("Timed prize claimed: " + prize.unit + " " + std::to_string(prize.amount));
}

}  // namespace zindra
