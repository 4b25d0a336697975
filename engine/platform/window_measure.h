#pragma once

#include "engine/platform/window_size_tracker.h"

struct SDL_Window;

namespace engine {

// The window's drawing area as the windowing system shows it. Under X11 that is the X
// server's own geometry of the window: after a full-screen request SDL answers with the
// display's size whether or not the window was resized, and keeps that answer when nothing
// resizes it. Elsewhere SDL's drawable and window sizes, which follow the window there.
WindowArea MeasureWindow(SDL_Window* window);

}  // namespace engine
