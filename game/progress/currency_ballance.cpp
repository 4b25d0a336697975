#include "game/progress/currency_ballance.h"

#include <string>

#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "game/progress/currency_controller.h"

namespace zindra {

void CurrencyBallance::Start() {
  UpdateBalance();
  subscription_ = CurrencyController::onBalanceChanged.Subscribe([this] { UpdateBalance(); });
}

void CurrencyBallance::OnDestroy() {
  if (subscription_) CurrencyController::onBalanceChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

// The label is a UI text on the HUD, or a text in the world.
void CurrencyBallance::UpdateBalance() {
  std::string balance = std::to_string(CurrencyController::GetBalance());
  if (auto* label = GetComponent<engine::Text>())
    label->text = balance;
  else if (auto* text = GetComponent<engine::TextRenderer>())
    text->text = balance;
}

}  // namespace zindra
