/*
 * Measures a window in pixels and in points, taking the X server's geometry where there is one and
 * falling back to SDL's two size queries when the build has no X11, another video driver runs the
 * window, or the geometry request fails.
 */
#include "engine/platform/window_measure.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

namespace {

WindowArea AsSdlSeesIt(SDL_Window* window) {
  WindowArea area;
  SDL_GL_GetDrawableSize(window, &area.pixelWidth, &area.pixelHeight);
  SDL_GetWindowSize(window, &area.pointWidth, &area.pointHeight);
  return area;
}

}  // namespace

WindowArea MeasureWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to know the caller's struct layout, so it has to be set before the
  // query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth)) {
      // X11 windows are measured in pixels, which SDL also gives pointer positions in.
      const int w = static_cast<int>(width), h = static_cast<int>(height);
      return {w, h, w, h};
    }
  }
#endif
  return AsSdlSeesIt(window);
}

}  // namespace engine
