#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_sprite.h"
#include "game/level/guide.h"

namespace engine {
class Transform;
}

namespace zindra {

// One layer of the small picture beside a hint's message: its size and its offset from
// the picture's centre, in canvas pixels.
struct GuidePicture {
  engine::UiSprite sprite;
  engine::Vec2 size;
  engine::Vec2 offset{};
};

// A hint panel in the game's UI look under `parent` (an element of a canvas): a panel with
// the message and a "Got it" button that dismisses it, and with `pictures` the thing the
// hint is about at the message's left, layers drawn in order. Hidden until shown; move it
// through the RectTransform of the guide's object.
Guide& MakeGuidePanel(engine::Transform& parent, Guide::Type type, const std::string& message,
                      float autoHideAfterTime = Guide::kNeverHide, const std::vector<GuidePicture>& pictures = {});

}  // namespace zindra
