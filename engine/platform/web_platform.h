#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/window_size_tracker.h"
#include "engine/render/renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

// The browser runner on SDL2's emscripten backend: the page's canvas with a WebGL 1
// context, the GL renderer, and the translation of the page's mouse, touch, key and
// visibility events into the engine. The canvas takes the size the page's style gives it,
// at the display's pixel density. Init, then Iterate from each animation frame, then Quit.
class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(Engine& engine);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // False, with the reason logged, when there is no canvas or no WebGL.
  bool Init();
  bool Iterate() override;
  void HandleEvent(const SDL_Event& event);
  // The page was hidden or shown again: the game pauses while it is hidden, and hears of
  // it at once (it may save), not at the next animation frame.
  void SetPageHidden(bool hidden);
  void Quit() override;

  Renderer* renderer() { return renderer_.get(); }

 private:
  // The longest frame the game is told of: a tab the browser stopped animating for a
  // while must not come back as one huge step.
  static constexpr double kMaxFrameSeconds = 0.1;

  bool OpenCanvasAndContext();
  // Measures the canvas and, when its area changed, re-fits the screen size (viewport,
  // canvases, camera) and the pointer's mapping to it.
  void FitToCanvas();
  void SetPaused(bool hidden, bool unfocused);

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoOpen_ = false;
  std::unique_ptr<Renderer> renderer_;
  uint64_t lastCounter_ = 0;
  bool hidden_ = false, unfocused_ = false, paused_ = false;
  bool quitNotified_ = false;
  bool firstFrameShown_ = false;
  WindowSizeTracker canvasSize_;
};

}  // namespace engine
