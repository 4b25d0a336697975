#pragma once

#include "game/ui/my_button.h"

namespace zindra {

// Plays the current scene again: at once, or after the player confirms in a yes/no
// dialog stacked over whatever is open.
class ButtonReplay : public MyButton {
 public:
  static constexpr const char* kConfirmMessage = "Do you want to replay the game ?";

  bool showConfirmDialog = false;
  bool useScreenFader = false;

  void OnClick() override;
};

}  // namespace zindra
