#pragma once

namespace engine {

// What drives the engine: the desktop window, or a headless loop. The driver's owner
// calls Iterate once per frame (a plain `while (platform.Iterate()) {}` on desktop; a
// browser build would call it from its animation frame) and Quit at the end. The engine
// must outlive the platform.
class Platform {
 public:
  virtual ~Platform() = default;
  // One frame. False once the loop should end: the player closed the window or the
  // game asked to quit (components have then been told, once).
  virtual bool Iterate() = 0;
  // Tells components the application quits (unless that happened already) and releases
  // the window and renderer. Safe to call twice.
  virtual void Quit() = 0;
};

}  // namespace engine
