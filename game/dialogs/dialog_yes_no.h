#pragma once

#include <functional>

#include "game/dialogs/dialog.h"

namespace zindra {

// A question with two answers. The template binds its buttons to OnYesClick and
// OnNoClick, so dialogs derived from this one override those (calling the base first)
// or set the listeners in their Start.
class YesNoDialog : public Dialog {
 public:
  std::function<void()> onYesClick;
  std::function<void()> onNoClick;

  // Each calls its listener when set, plays the button sound and closes. A dialog that
  // is already closing ignores them.
  virtual void OnYesClick();
  virtual void OnNoClick();
};

}  // namespace zindra
