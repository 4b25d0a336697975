/*
 * Draws a frame each time the engine raises onRender, and writes pictures out as PNG files.
 * Enabled scene components submit quads to the batcher under the main camera's view and are
 * flushed; overlay handlers then submit theirs, and a second flush completes the frame. A
 * screenshot reads its pixels back through the current renderer's device.
 */
#include "engine/render/renderer.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"
#include "engine/render/screen.h"

namespace engine {

Renderer::Renderer(Engine& engine, std::shared_ptr<RenderDevice> device)
    : engine_(engine), device_(std::move(device)), batcher_(device_), white_(Texture::FromImage(Image(1, 1, Color::White()))) {
  if (current_) {
    std::fprintf(stderr, "fatal: a second Renderer was created while one is running\n");
    std::abort();
  }
  current_ = this;
  renderToken_ = engine_.onRender.Subscribe([this] { RenderFrame(); });
}

Renderer::~Renderer() {
  // The handler captured this, so it has to go before the members do.
  engine_.onRender.Unsubscribe(renderToken_);
  current_ = nullptr;
}

void Renderer::RenderFrame() {
  const int w = Screen::width(), h = Screen::height();
  Camera* camera = Camera::main();
  device_->BeginFrame(w, h, camera ? camera->backgroundColor : Color::Black());
  bool anyStatic = false;
  if (camera) {
    // The second argument is screen pixels per world unit: a 1280 pixel high screen with
    // orthographicSize 5 gives 1280 / 10 = 128.
    batcher_.SetView(camera->ViewRectFor(w, h), static_cast<float>(h) / (2 * camera->orthographicSize));
    for (RendererComponent* r : engine_.scene().FindObjectsOfType<RendererComponent>()) {
      if (!r->enabled()) continue;
      anyStatic = anyStatic || r->isStatic;
      batcher_.MarkStatic(r->isStatic);
      r->Submit(batcher_);
    }
    // Clears the last component's mark, so overlay quads do not inherit it.
    batcher_.MarkStatic(false);
    batcher_.Flush();
  }
  // Also reached without a camera, when nothing static was submitted and the layer has no use.
  if (!anyStatic) batcher_.DropBackLayer();
  drawOverlay.Invoke(batcher_);
  batcher_.Flush();
  device_->EndFrame();
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The cast comes first so that the product is computed in size_t and not in int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("no image to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("cannot write " + path);
    return false;
  }
  return true;
}

bool SaveScreenshot(const std::string& path) {
  Renderer* renderer = Renderer::current();
  if (!renderer) {
    Log::Error("no screenshot: nothing is being rendered");
    return false;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!renderer->device().ReadPixels(w, h, rgba)) return false;
  return WritePng(path, w, h, rgba);
}

}  // namespace engine
