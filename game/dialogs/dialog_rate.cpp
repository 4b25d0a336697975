/*
 * Both answers check IsClosing before the base handler, so a late tap neither repeats the rating
 * nor resets the time.
 */
#include "game/dialogs/dialog_rate.h"

#include "game/progress/c_utils.h"
#include "game/progress/corvane_utils.h"

namespace zindra {

void RateDialog::OnYesClick() {
  if (IsClosing()) return;
  YesNoDialog::OnYesClick();
  CUtils::RateGame();
}

void RateDialog::OnNoClick() {
  if (IsClosing()) return;
  YesNoDialog::OnNoClick();
  Corvane::UtilsProgress::SetAskRateTime();
}

}  // namespace zindra
