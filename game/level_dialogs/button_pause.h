#pragma once

#include "game/ui/my_button.h"

namespace zindra {

// Opens the pause dialog in place of whatever dialog is open.
class ButtonPause : public MyButton {
 public:
  void OnClick() override;
};

}  // namespace zindra
