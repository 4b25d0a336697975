#pragma once

#include <vector>

#include "game/level/guide.h"

namespace engine {
class Transform;
}

namespace zindra {

// The hint panels for each ball kind, prop and cannon a level can bring in, each with its
// message and a small picture of the thing, under `parent`; hidden until shown.
std::vector<Guide*> AddKindHintPanels(engine::Transform& parent, float autoHideAfterTime);

}  // namespace zindra
