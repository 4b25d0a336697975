/*
 * Wraps each backend Do* call with the bookkeeping shared by all backends, so the statistics mean
 * the same whichever one runs. BeginFrame stores the size and clear colour that BeginLayer later
 * hands to the backend, so a frame must begin before a layer does.
 */
#include "engine/render/render_device.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {

namespace {
// The increment comes first, so the first device gets 1, and being atomic it gives devices made on
// different threads distinct serials.
std::atomic<uint64_t> lastDeviceSerial{0};
}

RenderDevice::RenderDevice() : serial_(++lastDeviceSerial) {}

DeviceTexture RenderDevice::CreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) {
  DeviceTexture t = DoCreateTexture(width, height, rgba, filter);
  if (t) {
    ++stats_.liveTextures;
    ++stats_.textureUploads;
  }
  return t;
}

void RenderDevice::UpdateTexture(DeviceTexture texture, int width, int height, const uint8_t* rgba) {
  if (!texture) return;
  DoUpdateTexture(texture, width, height, rgba);
  ++stats_.textureUploads;
}

void RenderDevice::DestroyTexture(DeviceTexture texture) {
  if (!texture) return;
  DoDestroyTexture(texture);
  --stats_.liveTextures;
}

void RenderDevice::BeginFrame(int width, int height, Color clear) {
  // Just the per-frame counters restart; the lifetime totals carry on.
  stats_.drawCalls = 0;
  stats_.quads = 0;
  frameWidth_ = width;
  frameHeight_ = height;
  frameClear_ = clear;
  DoBeginFrame(width, height, clear);
}

void RenderDevice::DrawQuads(const Vertex* vertices, int quadCount, const DrawState& state) {
  if (quadCount <= 0) return;
  DoDrawQuads(vertices, quadCount, state);
  ++stats_.drawCalls;
  ++stats_.totalDrawCalls;
  stats_.quads += quadCount;
}

void RenderDevice::EndFrame() {
  DoEndFrame();
  ++stats_.frames;
}

bool RenderDevice::BeginLayer(DeviceTexture& layer) {
  // Noted before the call, since the backend may fill in `layer`. Only a new layer raises
  // liveTextures, matching the decrement in DestroyTexture.
  const bool made = layer == 0;
  if (!DoBeginLayer(layer, frameWidth_, frameHeight_, frameClear_)) return false;
  if (made) ++stats_.liveTextures;
  ++stats_.layerBakes;
  return true;
}

void RenderDevice::EndLayer() { DoEndLayer(); }

void RenderDevice::DrawLayer(DeviceTexture layer) {
  if (!layer) return;
  DoDrawLayer(layer);
  ++stats_.drawCalls;
  ++stats_.totalDrawCalls;
  ++stats_.quads;
}

bool RenderDevice::ReadPixels(int&, int&, std::vector<uint8_t>&) {
  Log::Error("this renderer keeps no pixels (headless run without a GPU backend)");
  return false;
}

}  // namespace engine
