/*
 * Shows the balance on its own object: Start writes it once and subscribes to later changes, and
 * OnDestroy unsubscribes because the handler captures `this`.
 */
#include "game/progress/currency_ballance.h"

#include <string>

#include "game/progress/c_extension.h"
#include "game/progress/currency_controller.h"

namespace zindra {

void CurrencyBallance::Start() {
  UpdateBalance();
  subscription_ = CurrencyController::onBalanceChanged.Subscribe([this] { UpdateBalance(); });
}

void CurrencyBallance::OnDestroy() {
  // The token is still 0 if Start never ran.
  if (subscription_) CurrencyController::onBalanceChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

void CurrencyBallance::UpdateBalance() {
  CExtension::SetText(gameObject(), std::to_string(CurrencyController::GetBalance()));
}

}  // namespace zindra
