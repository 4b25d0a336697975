#pragma once

#include "game/progress/c_utils.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra::testing {

// Fresh settings and a local clock the test sets, restored to the device clock after.
struct RewardsClock {
  static constexpr double kDay = 24 * 60 * 60;
  // Noon of a day well after 1970, so a few days either way stay on the calendar.
  static constexpr double kNoon = 20'000 * kDay + kDay / 2;

  RewardsClock() { CUtils::SetClock([this] { return now; }); }
  ~RewardsClock() { CUtils::SetClock(nullptr); }
  RewardsClock(const RewardsClock&) = delete;
  RewardsClock& operator=(const RewardsClock&) = delete;

  TempSettings settings;
  double now = kNoon;
};

}  // namespace zindra::testing
