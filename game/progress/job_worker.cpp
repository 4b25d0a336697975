/*
 * Adds each credited amount to the stored leaderboard total, by way of an event subscription held
 * from Start until OnDestroy.
 */
#include "game/progress/job_worker.h"

#include "game/progress/c_player_prefs.h"
#include "game/progress/currency_controller.h"
#include "game/progress/pref_keys.h"

namespace zindra {

void JobWorker::Awake() { instance = this; }

void JobWorker::Start() {
  subscription_ = CurrencyController::onBallanceIncreased.Subscribe([this](int value) { OnBallanceIncreased(value); });
}

void JobWorker::OnDestroy() {
  // The handler captures `this`, so it must not outlive the component.
  if (subscription_) CurrencyController::onBallanceIncreased.Unsubscribe(subscription_);
  subscription_ = 0;
  if (instance == this) instance = nullptr;
}

void JobWorker::OnBallanceIncreased(int value) {
  CPlayerPrefs::SetInt(PrefKeys::LEADERBOARD_SCORE, CPlayerPrefs::GetInt(PrefKeys::LEADERBOARD_SCORE) + value);
}

}  // namespace zindra
