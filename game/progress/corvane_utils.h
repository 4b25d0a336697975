#pragma once

#include "engine/core/event.h"

namespace zindra::Corvane {

// The stored counters of the kit class Corvane::Utils (booster stock, level attempts, the
// last declined rating request). Kept apart from the ball tests of Utils in
// game/core/ball_types.h, which is a complete class of its own.
class UtilsProgress {
 public:
  UtilsProgress() = delete;

  static constexpr int DEFAULT_BOOSTER_NUMBER = 7;

  // With the booster id, after every ChangeBoosterNumber.
  static inline engine::Event<int> onBoosterNumberChanged;

  // Booster ids: 0 rain of bombs, 1 bomb, 2 multicolour, 3 colour, 4 backward.
  static int GetBoosterNumber(int boosterId);
  static void SetBoosterNumber(int boosterId, int number);
  // Not limited either way; the buttons spend only from a count of at least 1.
  static void ChangeBoosterNumber(int boosterId, int delta);

  static void IncreaseNumAttempts(int level);
  static int GetNumAttempts(int level);

  // Now, as CUtils::GetCurrentTime gives it.
  static void SetAskRateTime();
  static double GetAskRateTime();
};

}  // namespace zindra::Corvane
