#pragma once

#include "game/dialogs/dialog_yes_no.h"

namespace zindra {

// Asks the player to rate the game. Yes goes to the store page and remembers that the
// player went; no remembers when the player declined, so the map asks again later.
class RateDialog : public YesNoDialog {
 public:
  void OnYesClick() override;
  void OnNoClick() override;
};

}  // namespace zindra
