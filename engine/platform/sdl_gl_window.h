#pragma once

#include <memory>

struct SDL_Window;

namespace engine {

class Renderer;

// Closes what a platform opened on SDL's video: the renderer first, while its GL context
// is still current (its device's objects go with it), then the context and the window,
// then SDL's video itself. The screen is the design size again, as in headless runs.
void CloseSdlGlWindow(std::unique_ptr<Renderer>& renderer, void*& context, SDL_Window*& window);

}  // namespace engine
