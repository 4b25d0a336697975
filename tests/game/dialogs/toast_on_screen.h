#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dialogs/toast.h"

namespace zindra::testing {

// The line the scene's toast shows right now; empty while it shows nothing.
inline std::string ToastOnScreen() {
  const Toast* toast = Toast::instance;
  if (!toast || !toast->messageTransform || !toast->messageTransform->gameObject().activeInHierarchy()) return "";
  return toast->messageTransform->GetComponent<engine::Text>()->text;
}

}  // namespace zindra::testing
