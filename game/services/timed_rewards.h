#pragma once

#include <array>

#include "engine/core/event.h"
#include "game/services/prize.h"

namespace zindra {

// The timed prize: claimable once every kInterval seconds of the device's local clock
// (CUtils::GetCurrentTime, which tests replace), first at once. Successive claims go
// through a small table of prizes. Its state lives in the settings store: when it was
// last claimed and how many were claimed.
//
// A clock that went backwards never stretches the wait beyond one interval, and a stored
// time that is not a number, or lies more than an interval ahead of the clock, reads as
// never claimed.
class TimedRewards {
 public:
  TimedRewards() = delete;

  static constexpr double kInterval = 4 * 60 * 60;
  static constexpr std::array<int, 3> kRubies = {5, 10, 15};

  // Raised after a claim is stored, with the index of the prize claimed.
  static inline engine::Event<int> onClaimPrize;

  // The prize at an index of the table; the first for an index out of range.
  static Prize GetReward(int index);
  // The index the next claim takes.
  static int NextIndex();
  // Seconds until the prize can be claimed, 0 when it can be now; never above kInterval.
  static double SecondsUntilClaimable();
  static bool IsClaimable() { return SecondsUntilClaimable() <= 0; }
  // Claims the prize when it can be claimed: stores and saves the new state, then raises
  // onClaimPrize. False, with nothing changed, while it is still waiting.
  static bool Claim();
};

}  // namespace zindra
