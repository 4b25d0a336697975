/*
 * Keeps booster stocks, attempt counts and the time of the last rating request in CPlayerPrefs. A
 * counter change reads the stored number, adds to it with clamping and writes it back.
 */
#include "game/progress/corvane_utils.h"

#include <limits>

#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/pref_keys.h"

namespace zindra::Corvane {

namespace {

int AddClamped(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which limit
  // was passed.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace

int UtilsProgress::GetBoosterNumber(int boosterId) {
  // With nothing stored the stock reads as 7, so a first change of -1 stores 6.
  return CPlayerPrefs::GetInt(PrefKeys::BoosterNumber(boosterId), DEFAULT_BOOSTER_NUMBER);
}

void UtilsProgress::SetBoosterNumber(int boosterId, int number) {
  CPlayerPrefs::SetInt(PrefKeys::BoosterNumber(boosterId), number);
}

void UtilsProgress::ChangeBoosterNumber(int boosterId, int delta) {
  SetBoosterNumber(boosterId, AddClamped(GetBoosterNumber(boosterId), delta));
  // Raised after the write, so a handler that reads the stock sees the new number.
  onBoosterNumberChanged.Invoke(boosterId);
}

void UtilsProgress::IncreaseNumAttempts(int level) {
  CPlayerPrefs::SetInt(PrefKeys::NumAttemptLevel(level), AddClamped(GetNumAttempts(level), 1));
}

int UtilsProgress::GetNumAttempts(int level) { return CPlayerPrefs::GetInt(PrefKeys::NumAttemptLevel(level), 0); }

void UtilsProgress::SetAskRateTime() { CPlayerPrefs::SetDouble(PrefKeys::ASK_RATE_TIME, CUtils::GetCurrentTime()); }

double UtilsProgress::GetAskRateTime() { return CPlayerPrefs::GetDouble(PrefKeys::ASK_RATE_TIME); }

}  // namespace zindra::Corvane
