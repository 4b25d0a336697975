/*
 * Runs the engine in an SDL window, or offscreen with a hidden one. Init starts video, finds a GL
 * context the render device accepts and sets the screen size; the host then calls Iterate until it
 * returns false. Each Iterate drains the events, measures the window again if one may have changed
 * it, runs one engine frame, shows it and waits if the display does not set the pace. Quit undoes
 * Init, and the flags videoOpen_, window_ and quitNotified_ keep repeated or half-finished runs
 * from closing or notifying twice.
 */
#include "engine/platform/desktop_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/driver_allocation_scope.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/sdl_gl_window.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_key.h"
#include "engine/platform/window_measure.h"
#include "engine/render/gl_render_device.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

// The design shape scaled down (never up) to fit the display's usable area with a
// margin for the window frame.
void FitDesignShape(int availableWidth, int availableHeight, int& width, int& height) {
  const float margin = 0.92f;
  // One scale serves both sides, so the shape is kept: if there is room for the full width but
  // only half the height, both are halved.
  float scale = std::min({1.0f, margin * availableWidth / Screen::kDesignWidth,
                          margin * availableHeight / Screen::kDesignHeight});
  // A tiny usable area must not round down to a window of size 0.
  width = std::max(1, static_cast<int>(std::lround(Screen::kDesignWidth * scale)));
  height = std::max(1, static_cast<int>(std::lround(Screen::kDesignHeight * scale)));
}

// One context to try: what SDL is asked for, and the dialect the render device is told to speak if
// it works.
struct ContextRequest {
  GlProfile profile;
  int major, minor, mask;
  GlDialect dialect;
};

}  // namespace

DesktopPlatform::DesktopPlatform(Engine& engine) : engine_(engine) {}

// Quit returns at once when video is not open, so an earlier explicit call does no harm.
DesktopPlatform::~DesktopPlatform() { Quit(); }

bool DesktopPlatform::OpenVideo() {
  // The hints go in before video starts, since SDL reads some of them only at that point.
  SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
  // Each input reaches the engine once: no mouse made up from touches, nor the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  std::vector<const char*> drivers;
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) {
    // A driver named in the environment is the only one tried, with no fallback, even for an
    // offscreen run.
    drivers.push_back(chosen);
  } else if (options_.offscreen) {
    drivers.push_back("offscreen");
    drivers.push_back(nullptr);  // the platform's usual one, with a hidden window
  } else {
    drivers.push_back(nullptr);
  }
  std::string errors;
  for (const char* driver : drivers) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver ? driver : "");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      // Tells Quit that there is something to close, even if no window follows.
      videoOpen_ = true;
      Log::Info(std::string("video driver: ") + SDL_GetCurrentVideoDriver());
      return true;
    }
    // Collects the reason for each failed driver; they are logged only when none works.
    errors += std::string(errors.empty() ? "" : "; ") + (driver ? driver : "default") + ": " + SDL_GetError();
  }
  Log::Error("cannot start SDL video (" + errors + ")");
  return false;
}

bool DesktopPlatform::OpenWindowAndContext() {
  int width = options_.width, height = options_.height;
  // Both sides must be given: 800 by 0 counts as no size at all.
  if (width <= 0 || height <= 0) {
    width = Screen::kDesignWidth;
    height = Screen::kDesignHeight;
    SDL_Rect usable;
    if (!options_.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
      FitDesignShape(usable.w, usable.h, width, height);
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options_.offscreen)
    flags |= SDL_WINDOW_HIDDEN;
  else
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);

  // Unless the options name one profile, both are tried, GLES 2.0 before GL 2.1.
  std::vector<ContextRequest> requests;
  if (options_.gl != GlProfile::Gl21)
    requests.push_back({GlProfile::Gles2, 2, 0, SDL_GL_CONTEXT_PROFILE_ES, GlDialect::Gles2});
  if (options_.gl != GlProfile::Gles2)
    requests.push_back({GlProfile::Gl21, 2, 1, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, GlDialect::DesktopGl21});

  std::string errors;
  for (const ContextRequest& r : requests) {
    // Attributes are global to SDL and would carry over from the failed try before.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, r.mask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, r.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The window's pixel format depends on the context kind, so each try gets its own.
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    const char* name = r.profile == GlProfile::Gles2 ? "GLES 2.0" : "GL 2.1";
    if (window_ && context_) {
      std::string error;
      GlRenderDevice::Options deviceOptions;
      deviceOptions.dialect = r.dialect;
      // An offscreen run draws to a texture and presents nothing; keepLastFrame asks for the
      // texture as well in a run that does present.
      deviceOptions.renderToTexture = options_.offscreen || options_.keepLastFrame;
      deviceOptions.presentToWindow = !options_.offscreen;
      std::shared_ptr<GlRenderDevice> device = GlRenderDevice::Create(SDL_GL_GetProcAddress, deviceOptions, &error);
      if (device) {
        glDescription_ = device->description();
        Log::Info(std::string("GL context: ") + name + " requested, got " + glDescription_);
        renderer_ = std::make_unique<Renderer>(engine_, std::move(device));
        return true;
      }
      errors += std::string(errors.empty() ? "" : "; ") + name + ": " + error;
    } else {
      errors += std::string(errors.empty() ? "" : "; ") + name + ": " + SDL_GetError();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Without these resets, a next try whose window fails would find the old context pointer and
    // delete it a second time.
    context_ = nullptr;
    window_ = nullptr;
  }
  Log::Error("cannot make a GL context (" + errors + ")");
  return false;
}

bool DesktopPlatform::Init(const DesktopOptions& options) {
  // Checked before options_ is replaced, so a refused call leaves the running platform as it was.
  if (window_) {
    Log::Error("the desktop platform is already running");
    return false;
  }
  options_ = options;
  DriverAllocationScope driverAllocations;
  if (!OpenVideo() || !OpenWindowAndContext()) {
    // A failed OpenWindowAndContext leaves window_ null, so this closes video without telling the
    // engine of a quit.
    Quit();
    return false;
  }
  displayPaced_ = false;
  if (!options_.offscreen) {
    // Stays false also when vsync was not asked for, and Iterate then paces frames with a timer.
    displayPaced_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (options_.vsync && !displayPaced_) Log::Warning("no vsync: the game holds itself to 60 frames a second");
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  if (options_.offscreen) {
    Screen::SetSize(options_.width > 0 ? options_.width : Screen::kDesignWidth,
                    options_.height > 0 ? options_.height : Screen::kDesignHeight);
  } else {
    // Forgets the size of a window from an earlier run before measuring this one.
    windowSize_ = {};
    FitToWindow();
  }
  UseMainCameraForInput(engine_);
  // Read last, so the time spent opening the window is not counted in the first frame.
  lastCounter_ = SDL_GetPerformanceCounter();
  // A run after Quit would otherwise stop in its first Iterate because of the old close request.
  closeRequested_ = quitNotified_ = false;
  return true;
}

void DesktopPlatform::FitToWindow() {
  if (!windowSize_.Measured(MeasureWindow(window_))) return;
  const WindowArea& area = windowSize_.area();
  Screen::SetSize(area.pixelWidth, area.pixelHeight);
}

void DesktopPlatform::SetPaused(bool minimised, bool unfocused) {
  // The two causes are kept apart: a window that is minimised and loses focus stays paused until
  // it is both restored and focused.
  minimised_ = minimised;
  unfocused_ = unfocused;
  bool paused = minimised_ || unfocused_;
  // The engine hears only changes, so a second cause on top of the first is not reported.
  if (paused == paused_) return;
  paused_ = paused;
  engine_.SetApplicationPaused(paused);
}

void DesktopPlatform::NotifyQuitOnce() {
  if (quitNotified_) return;
  // Set before the call, so a quit handler that leads back here does not get a second notice.
  quitNotified_ = true;
  engine_.NotifyQuit();
}

void DesktopPlatform::ToggleFullscreen() {
  if (!window_ || options_.offscreen) return;
  // This SDL flag includes the bit for exclusive full screen, so testing for non-zero catches
  // either kind.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
  // The size SDL reports now is the one it asked for, not yet (or never) the window's.
  windowSize_.WindowMayChange();
}

void DesktopPlatform::HandleEvent(const SDL_Event& e) {
  Input& input = engine_.input();
  switch (e.type) {
    case SDL_QUIT:
      // Only noted here; Iterate acts on it once the queue is empty.
      closeRequested_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // Going to the background shares the minimised flag, so it also slows the loop in Iterate.
      SetPaused(true, unfocused_);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, unfocused_);
      break;
    case SDL_WINDOWEVENT:
      // Size, place, exposure: any of them may come with a new size, or before one.
      windowSize_.WindowMayChange();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // An offscreen window is hidden on purpose, which must not pause the engine.
          if (!options_.offscreen) SetPaused(true, unfocused_);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          SetPaused(false, unfocused_);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!options_.offscreen) SetPaused(minimised_, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(minimised_, false);
          break;
        default:
          break;
      }
      break;
    default: {
      // Repeats are skipped, or holding the key would flip the mode back and forth. The press
      // still goes on to the input below.
      if (e.type == SDL_KEYDOWN && !e.key.repeat && KeyOf(e.key.keysym.sym) == Key::F11) ToggleFullscreen();
      // Touch positions come as fractions of the window size SDL believes in, which after a
      // full-screen request may not be the window's: that same size turns them into points.
      int pointWidth = 0, pointHeight = 0;
      if (IsSdlTouch(e)) SDL_GetWindowSize(window_, &pointWidth, &pointHeight);
      const Vec2 pixelsPerPoint{windowSize_.pixelsPerPointX(), windowSize_.pixelsPerPointY()};
      // The last argument is the window in pixels: 800 points at 2 pixels each give 1600. It stays
      // zero for events that are not touches.
      PushSdlInput(e, input, pixelsPerPoint,
                   {pointWidth * pixelsPerPoint.x, pointHeight * pixelsPerPoint.y});
      break;
    }
  }
}

bool DesktopPlatform::Iterate() {
  if (!window_) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Measured once after all events, however many of them asked for it.
  if (!options_.offscreen && windowSize_.MeasureDue()) FitToWindow();
  // A close request ends the run before another frame, while a quit asked for by the engine is
  // seen below, after its frame was shown.
  if (closeRequested_) {
    NotifyQuitOnce();
    return false;
  }

  // Offscreen frames all last the same time, so a run does not depend on the machine's speed.
  double seconds = Engine::kHeadlessFrame;
  if (!options_.offscreen) {
    uint64_t now = SDL_GetPerformanceCounter();
    seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Marks the start of this frame for the next delta and for WaitForTheNextFrame.
    lastCounter_ = now;
  }
  engine_.Iterate(seconds);
  if (!options_.offscreen) {
    SDL_GL_SwapWindow(window_);
    // A minimised window is not paced by the display; do not spin.
    if (minimised_) SDL_Delay(50);
    else if (!displayPaced_) WaitForTheNextFrame();
  }
  if (engine_.quitRequested()) {
    NotifyQuitOnce();
    return false;
  }
  return true;
}

void DesktopPlatform::WaitForTheNextFrame() const {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
  // At 60 frames a second, 5 ms spent leaves about 11.67 ms and sleeps 11. A frame that ran over
  // gives a negative rest and no sleep.
  const double left = kUnpacedFrameSeconds - spent;
  // Whole milliseconds only, rounded down: a frame a little early beats one late.
  if (left >= 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000));
}

void DesktopPlatform::Quit() {
  if (!videoOpen_) return;
  // The engine is told first, while the renderer, context and window still exist for its handlers.
  if (window_) NotifyQuitOnce();
  DriverAllocationScope driverAllocations;
  CloseSdlGlWindow(renderer_, context_, window_);
  videoOpen_ = false;
}

}  // namespace engine
