#pragma once

#include "game/dialogs/dialog_type.h"
#include "game/ui/my_button.h"

namespace zindra {

// Opens a dialog of the scene's controller, as the scene configured it.
class ButtonOpenDialog : public MyButton {
 public:
  DialogType dialogType = DialogType::YesNo;
  DialogShow dialogShow = DialogShow::REPLACE_CURRENT;

  void OnClick() override;
};

}  // namespace zindra
