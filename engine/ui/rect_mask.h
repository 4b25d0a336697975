#pragma once

#include "engine/scene/component.h"

namespace engine {

// Clips everything below its object to the object's rectangle, for drawing and for the
// pointer alike (a scroll view's viewport). Quads of unrotated elements are cut exactly
// at the edge; rotated ones are drawn whole or not at all, by whether their bounds
// touch the clip rectangle.
class RectMask : public Component {};

}  // namespace engine
