#pragma once

#include <array>

#include "engine/core/event.h"
#include "game/services/prize.h"

namespace zindra {

// The daily-prize calendar: seven days of rubies, growing, one claim per calendar day of
// the device's local clock (CUtils::GetCurrentTime, which tests replace). Its state lives
// in the settings store: the day the next claim takes and the calendar day of the last
// claim.
//
// A missed day does not restart the calendar: the next claim takes the next day, so a
// player who skips a weekend loses nothing but the days skipped. After the seventh day
// the calendar starts over at the first.
//
// When the clock goes backwards past midnight, the calendar waits for the day after the
// last claim. A stored state it cannot believe (a day out of range, a last claim more than
// a week ahead of the clock) reads as a fresh calendar.
class DailyRewards {
 public:
  DailyRewards() = delete;

  static constexpr int kDays = 7;
  static constexpr std::array<int, kDays> kRubies = {10, 20, 30, 50, 70, 100, 150};

  // Raised after a claim is stored, with the day claimed (0 to kDays - 1).
  static inline engine::Event<int> onClaimPrize;

  // The prize of a day; the first day's for a day out of range.
  static Prize GetReward(int day);
  // The day the next claim takes.
  static int NextDay();
  // Whether today's prize can be claimed now.
  static bool IsClaimable();
  // Whether a day of the current round of the calendar is claimed already; the round
  // finished today stays claimed until tomorrow.
  static bool IsClaimed(int day);
  // Claims today's prize when it can be claimed: stores and saves the new state, then
  // raises onClaimPrize. False, with nothing changed, when today's is claimed already.
  static bool Claim();
};

}  // namespace zindra
