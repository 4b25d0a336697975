#pragma once

#include "engine/render/render_device.h"

namespace engine {

// The headless backend: draws nothing and keeps nothing but the statistics the base
// class counts (draw calls, quads, textures, layers), so tests and benchmarks see the
// batching and layering a GPU would get.
class NullRenderDevice final : public RenderDevice {
 protected:
  DeviceTexture DoCreateTexture(int, int, const uint8_t*, TextureFilter) override { return ++lastTexture_; }
  void DoUpdateTexture(DeviceTexture, int, int, const uint8_t*) override {}
  void DoDestroyTexture(DeviceTexture) override {}
  void DoBeginFrame(int, int, Color) override {}
  void DoDrawQuads(const Vertex*, int, const DrawState&) override {}
  void DoEndFrame() override {}
  bool DoBeginLayer(DeviceTexture& layer, int, int, Color) override {
    if (!layer) layer = ++lastTexture_;
    return true;
  }

 private:
  DeviceTexture lastTexture_ = 0;
};

}  // namespace engine
