#pragma once

#include "engine/render/render_device.h"

namespace engine {

// The headless backend: draws nothing and keeps nothing but the statistics the base
// class counts (draw calls, quads, textures), so tests and benchmarks can see batching.
class NullRenderDevice final : public RenderDevice {
 protected:
  DeviceTexture DoCreateTexture(int, int, const uint8_t*, TextureFilter) override { return ++lastTexture_; }
  void DoUpdateTexture(DeviceTexture, int, int, const uint8_t*) override {}
  void DoDestroyTexture(DeviceTexture) override {}
  void DoBeginFrame(int, int, Color) override {}
  void DoDrawQuads(const Vertex*, int, const DrawState&) override {}
  void DoEndFrame() override {}

 private:
  DeviceTexture lastTexture_ = 0;
};

}  // namespace engine
