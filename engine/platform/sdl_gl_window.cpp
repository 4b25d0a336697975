/*
 * Shared teardown for platforms drawing through SDL; it also accepts a half-opened state, where
 * the context or window is still null.
 */
#include "engine/platform/sdl_gl_window.h"

#include <SDL.h>

#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace engine {

void CloseSdlGlWindow(std::unique_ptr<Renderer>& renderer, void*& context, SDL_Window*& window) {
  renderer.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  // These are the caller's own pointers, so none is left dangling.
  context = nullptr;
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

}  // namespace engine
