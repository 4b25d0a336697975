#pragma once

#include <string>

#include "game/level/guide.h"

namespace engine {
class Transform;
}

namespace zindra {

// A hint panel in the game's UI look under `parent` (an element of a canvas): a panel with
// the message and a "Got it" button that dismisses it. Hidden until shown; move it through
// the RectTransform of the guide's object.
Guide& MakeGuidePanel(engine::Transform& parent, Guide::Type type, const std::string& message,
                      float autoHideAfterTime = Guide::kNeverHide);

}  // namespace zindra
