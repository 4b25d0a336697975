#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace zindra {

// Notes a claimed timed prize in the log, with its unit and amount, while enabled. It
// credits nothing: the timed prize is a greeting, the rubies come from the daily calendar.
class IntegrationTimedRewards : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void OnClaimPrize(int index);
  engine::Event<int>::Token subscription_ = 0;
};

}  // namespace zindra
