#pragma once

#include "engine/core/event.h"

namespace zindra {

// The balance of the game's one currency (rubies to the player), kept under "coins".
class CurrencyController {
 public:
  CurrencyController() = delete;

  static constexpr const char* CURRENCY = "coins";
  static constexpr int DEFAULT_CURRENCY = 90;

  // After every credit and every successful debit.
  static inline engine::Event<> onBalanceChanged;
  // After every credit (following onBalanceChanged), with the amount credited.
  static inline engine::Event<int> onBallanceIncreased;

  static int GetBalance();
  // Stores and saves at once, so a balance change survives a crash right after it.
  // Raises nothing; game code changes the balance through credits and debits only.
  static void SetBalance(int value);
  static void CreditBalance(int amount);
  // Refuses (false, nothing changed or raised) an amount larger than the balance.
  static bool DebitBalance(int amount);
};

}  // namespace zindra
