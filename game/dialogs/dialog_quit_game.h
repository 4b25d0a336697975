#pragma once

#include "game/dialogs/dialog_yes_no.h"

namespace zindra {

// "Do you want to quit?": yes ends the application, no only closes.
class QuitGameDialog : public YesNoDialog {
 public:
  void Start() override;
  void Quit();
};

}  // namespace zindra
