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

enum class GlProfile {
  Auto,   // GLES 2.0 first, then desktop GL 2.1
  Gles2,  // only GLES 2.0
  Gl21,   // only desktop GL 2.1 (compatibility)
};

struct DesktopOptions {
  std::string title = "Zindra";
  // Draw without showing anything: SDL's offscreen video driver (a real GLES context
  // through EGL, no display needed) unless SDL_VIDEODRIVER names another, falling back
  // to a hidden window (under Xvfb, say). Frames then step a fixed 1/60 s, as headless
  // runs do, and the last frame stays readable for SaveScreenshot.
  bool offscreen = false;
  // Drawing size in pixels for offscreen runs (the portrait design size when zero);
  // for a window, its initial size instead of the design shape fitted to the display.
  int width = 0, height = 0;
  // Keep each finished frame readable after it is shown, so SaveScreenshot works after
  // the last frame of a windowed run (costs one full-screen copy per frame).
  bool keepLastFrame = false;
  bool vsync = true;
  bool fullscreen = false;
  GlProfile gl = GlProfile::Auto;
};

// The desktop runner on SDL2: a resizable window (or an offscreen surface) with a GL
// context, the GL renderer, and the translation of window, pointer, touch and key
// events into the engine. Init, then Iterate per frame, then Quit.
class DesktopPlatform final : public Platform {
 public:
  explicit DesktopPlatform(Engine& engine);
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // False, with the reason logged, when no window or context could be made.
  bool Init(const DesktopOptions& options);
  bool Iterate() override;
  void HandleEvent(const SDL_Event& event);
  void Quit() override;

  void ToggleFullscreen();
  // "OpenGL ES 3.2 Mesa ... on llvmpipe ..." once initialised.
  const std::string& glDescription() const { return glDescription_; }
  Renderer* renderer() { return renderer_.get(); }

 private:
  static constexpr double kUnpacedFrameSeconds = 1.0 / 60;

  // Without vsync: sleeps out the rest of this frame's share of a 60th of a second.
  void WaitForTheNextFrame() const;
  bool OpenVideo();
  bool OpenWindowAndContext();
  // Measures the window and, when its area changed, re-fits the screen size (viewport,
  // canvases, camera) and the pointer's mapping to it.
  void FitToWindow();
  void SetPaused(bool minimised, bool unfocused);
  void NotifyQuitOnce();

  Engine& engine_;
  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoOpen_ = false;
  std::string glDescription_;
  std::unique_ptr<Renderer> renderer_;
  uint64_t lastCounter_ = 0;
  // Whether the display paces frames (vsync); without it the loop paces itself.
  bool displayPaced_ = false;
  bool minimised_ = false, unfocused_ = false, paused_ = false;
  bool closeRequested_ = false, quitNotified_ = false;
  WindowSizeTracker windowSize_;
};

}  // namespace engine
