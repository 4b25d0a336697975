#pragma once

#include <functional>

#include "game/dialogs/dialog.h"

namespace zindra {

// A notice with one button, bound to OnOkClick by the template.
class OkDialog : public Dialog {
 public:
  std::function<void()> onOkClick;

  // Plays the button sound, calls the listener when set and closes; ignored while the
  // dialog is closing.
  virtual void OnOkClick();
};

}  // namespace zindra
