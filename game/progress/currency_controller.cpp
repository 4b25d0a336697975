/*
 * Keeps the balance in CPlayerPrefs and reads it afresh on each call. Credits and debits go
 * through SetBalance, which writes and then saves, and raise their events afterwards, so handlers
 * read the new balance.
 */
#include "game/progress/currency_controller.h"

#include <limits>

#include "game/progress/c_player_prefs.h"

namespace zindra {

namespace {
// Amounts are not checked by the callers; a balance pinned at the int limits beats
// undefined arithmetic.
int AddClamped(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
int SubtractClamped(int a, int b) {
  int difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  // Subtracting a negative b can only overflow upwards: the int maximum minus -1 stays at the
  // maximum.
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
}  // namespace

int CurrencyController::GetBalance() { return CPlayerPrefs::GetInt(CURRENCY, DEFAULT_CURRENCY); }

void CurrencyController::SetBalance(int value) {
  CPlayerPrefs::SetInt(CURRENCY, value);
  CPlayerPrefs::Save();
}

void CurrencyController::CreditBalance(int amount) {
  SetBalance(AddClamped(GetBalance(), amount));
  onBalanceChanged.Invoke();
  onBallanceIncreased.Invoke(amount);
}

bool CurrencyController::DebitBalance(int amount) {
  int balance = GetBalance();
  // An amount equal to the balance is accepted and leaves 0; a larger one changes nothing and
  // raises no event.
  if (amount > balance) return false;
  SetBalance(SubtractClamped(balance, amount));
  onBalanceChanged.Invoke();
  return true;
}

}  // namespace zindra
