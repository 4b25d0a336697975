#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace zindra {

// Turns a claimed day of the daily calendar into rubies: while enabled, every claim is
// logged with its unit and amount and the amount is credited to the balance.
class IntegrationDailyRewards : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void OnClaimPrize(int day);
  engine::Event<int>::Token subscription_ = 0;
};

}  // namespace zindra
