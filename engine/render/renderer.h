#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/texture.h"

namespace engine {

class Engine;

// Draws the scene in the render step of every frame: every live, enabled
// SpriteRenderer and TextRenderer, sorted, through the main camera (the static ones at
// the back through a layer); then whatever the overlay handlers (the UI canvas) submit. There is one at a time; the platform makes it
// with the device it opened and must destroy it before the engine and the GL context.
class Renderer {
 public:
  Renderer(Engine& engine, std::shared_ptr<RenderDevice> device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* current() { return current_; }

  RenderDevice& device() { return *device_; }
  const RenderStats& stats() const { return device_->stats(); }
  SpriteBatcher& batcher() { return batcher_; }
  // A white texel, for flat-coloured quads.
  Texture& whiteTexture() { return *white_; }

  // Raised after the world is drawn. A handler sets its own view on the batcher (which
  // flushes what came before under the old view) and submits; the renderer flushes at
  // the end.
  Event<SpriteBatcher&> drawOverlay;

  void RenderFrame();

 private:
  static inline Renderer* current_ = nullptr;
  Engine& engine_;
  std::shared_ptr<RenderDevice> device_;
  SpriteBatcher batcher_;
  std::shared_ptr<Texture> white_;
  Event<>::Token renderToken_;
};

// Writes the last rendered frame as a PNG. False, with the reason logged, when there is
// no renderer, it keeps no pixels (the null backend), or the file cannot be written.
bool SaveScreenshot(const std::string& path);
// Opaque or not, rows top to bottom.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
