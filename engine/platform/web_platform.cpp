#include "engine/platform/web_platform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/sdl_gl_window.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/window_measure.h"
#include "engine/render/gl_render_device.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

// The page learns that the first frame is up: it then fetches what later screens need, and
// the log tells how long the page took to show something.
EM_JS(void, TellPageFirstFrame, (), {
  console.log('zindra: first frame ' + Math.round(performance.now()) + ' ms after the page began loading');
  if (Module['onFirstFrame']) Module['onFirstFrame']();
});

}  // namespace

WebPlatform::WebPlatform(Engine& engine) : engine_(engine) {}

WebPlatform::~WebPlatform() { Quit(); }

bool WebPlatform::OpenCanvasAndContext() {
  // A resizable window follows the canvas's size in the page's style; high density makes
  // its drawing buffer the display's pixels rather than the page's CSS pixels.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window_ = SDL_CreateWindow("Zindra", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Screen::kDesignWidth,
                             Screen::kDesignHeight, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    Log::Error(std::string("cannot make a WebGL context: ") + SDL_GetError());
    return false;
  }
  GlRenderDevice::Options deviceOptions;
  deviceOptions.dialect = GlDialect::Gles2;
  // About once every ten seconds.
  deviceOptions.errorCheckFrames = 600;
  std::string error;
  std::shared_ptr<GlRenderDevice> device = GlRenderDevice::Create(SDL_GL_GetProcAddress, deviceOptions, &error);
  if (!device) {
    Log::Error("cannot draw with WebGL: " + error);
    return false;
  }
  Log::Info("GL context: " + device->description());
  renderer_ = std::make_unique<Renderer>(engine_, std::move(device));
  return true;
}

bool WebPlatform::Init() {
  if (window_) {
    Log::Error("the web platform is already running");
    return false;
  }
  // Each input reaches the engine once: no mouse made up from touches, nor the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  videoOpen_ = true;
  if (!OpenCanvasAndContext()) {
    Quit();
    return false;
  }
  // SDL would pass the page's visibility as a window event, read at the next animation
  // frame; a hidden page gets none, so the game would hear of its pause only on coming back.
  emscripten_set_visibilitychange_callback(
      this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* event, void* platform) -> EM_BOOL {
        static_cast<WebPlatform*>(platform)->SetPageHidden(event->hidden);
        return EM_FALSE;
      });
  canvasSize_ = {};
  FitToCanvas();
  UseMainCameraForInput(engine_);
  lastCounter_ = SDL_GetPerformanceCounter();
  quitNotified_ = false;
  return true;
}

void WebPlatform::FitToCanvas() {
  if (!canvasSize_.Measured(MeasureWindow(window_))) return;
  const WindowArea& area = canvasSize_.area();
  Screen::SetSize(area.pixelWidth, area.pixelHeight);
}

void WebPlatform::SetPageHidden(bool hidden) { SetPaused(hidden, unfocused_); }

void WebPlatform::SetPaused(bool hidden, bool unfocused) {
  hidden_ = hidden;
  unfocused_ = unfocused;
  const bool paused = hidden_ || unfocused_;
  if (paused == paused_) return;
  paused_ = paused;
  engine_.SetApplicationPaused(paused);
}

void WebPlatform::HandleEvent(const SDL_Event& e) {
  Input& input = engine_.input();
  switch (e.type) {
    case SDL_WINDOWEVENT:
      canvasSize_.WindowMayChange();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(hidden_, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(hidden_, false);
          break;
        default:
          break;
      }
      break;
    default: {
      // Touches come as fractions of the canvas.
      const WindowArea& area = canvasSize_.area();
      PushSdlInput(e, input, {canvasSize_.pixelsPerPointX(), canvasSize_.pixelsPerPointY()},
                   {static_cast<float>(area.pixelWidth), static_cast<float>(area.pixelHeight)});
      break;
    }
  }
}

bool WebPlatform::Iterate() {
  if (!window_) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  if (canvasSize_.MeasureDue()) FitToCanvas();
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  engine_.Iterate(std::min(seconds, kMaxFrameSeconds));
  // The browser shows the frame when this animation frame's work returns.
  SDL_GL_SwapWindow(window_);
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    TellPageFirstFrame();
  }
  if (engine_.quitRequested()) {
    if (!quitNotified_) {
      quitNotified_ = true;
      engine_.NotifyQuit();
    }
    return false;
  }
  return true;
}

void WebPlatform::Quit() {
  if (!videoOpen_) return;
  if (window_ && !quitNotified_) {
    quitNotified_ = true;
    engine_.NotifyQuit();
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  CloseSdlGlWindow(renderer_, context_, window_);
  videoOpen_ = false;
}

}  // namespace engine
