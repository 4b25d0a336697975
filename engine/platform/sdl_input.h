#pragma once

#include <SDL_events.h>

#include "engine/core/math.h"

namespace engine {

class Input;

// Passes one of SDL's key, left-button mouse or touch events on to the engine's input, in
// the drawing surface's pixels: mouse positions come in points (`pixelsPerPoint`), touches
// as fractions of the surface, which `touchSpan` (its size in pixels) scales. The mouse
// events SDL makes up from touches are dropped, since the touch itself comes too; other
// events are left alone.
void PushSdlInput(const SDL_Event& e, Input& input, Vec2 pixelsPerPoint, Vec2 touchSpan);

bool IsSdlTouch(const SDL_Event& e);

}  // namespace engine
