#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One corner of a quad: world (or canvas) position, texture coordinate, and colour
// already multiplied by its alpha, packed as R, G, B, A bytes in memory order.
struct Vertex {
  float x, y;
  float u, v;
  uint8_t rgba[4];
};

// Every texture holds premultiplied colour and the device has one blend: source plus
// destination times one minus source alpha. "Alpha" draws over what is below; "Additive"
// (glows and sparks) is the same colour with its alpha taken to zero, which that blend
// adds to what is below, so glows need no state change and batch with everything else.
enum class BlendMode : uint8_t { Alpha, Additive };
// The fragment programs: plain tinted sprites, and the same in shades of grey (locked
// or disabled things).
enum class ShaderKind : uint8_t { Sprite, Grayscale };
enum class TextureFilter : uint8_t { Linear, Nearest };

// The region of the world that fills the viewport. top < bottom flips y, which is how a
// canvas in design pixels (y down) is drawn.
struct ViewRect {
  float left = -1, right = 1, bottom = -1, top = 1;
  constexpr bool operator==(const ViewRect&) const = default;
};

using DeviceTexture = uint32_t;  // 0 is "no texture"

struct DrawState {
  DeviceTexture texture = 0;
  ShaderKind shader = ShaderKind::Sprite;
  ViewRect view;
  // Every fragment fully opaque: drawn without blending, which gives the same pixels
  // (nothing below shows through) for less work.
  bool opaque = false;
};

struct RenderStats {
  // Of the frame in progress (or the last one, between frames); quads drawn into a layer
  // count in the frame they were drawn in.
  int drawCalls = 0;
  int quads = 0;
  // Over the device's life.
  int liveTextures = 0;
  int64_t textureUploads = 0;
  int64_t frames = 0;
  int64_t totalDrawCalls = 0;
  // Times a layer's picture was drawn (BeginLayer), not put in a frame.
  int64_t layerBakes = 0;
};

// The graphics backend under the sprite batcher: a GLES2 one for real windows and
// offscreen images, a counting one for headless runs. Callers go through the public
// functions, which keep the statistics; backends implement the Do* ones.
class RenderDevice {
 public:
  // Quads per draw call at most: four vertices each, so 16-bit indices never overflow.
  static constexpr int kMaxQuadsPerDraw = 65536 / 4;

  RenderDevice();
  virtual ~RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Distinguishes devices over the process's life, so a texture knows whether the id it
  // holds belongs to the device in front of it.
  uint64_t serial() const { return serial_; }
  const RenderStats& stats() const { return stats_; }
  // Of the frame in progress (or the last one, between frames).
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  Color frameClear() const { return frameClear_; }

  // `premultipliedRgba` is width*height*4 bytes, rows top to bottom.
  DeviceTexture CreateTexture(int width, int height, const uint8_t* premultipliedRgba, TextureFilter filter);
  void UpdateTexture(DeviceTexture texture, int width, int height, const uint8_t* premultipliedRgba);
  void DestroyTexture(DeviceTexture texture);

  void BeginFrame(int width, int height, Color clear);
  // `quadCount` quads of four vertices each, corners in order top-left, top-right,
  // bottom-right, bottom-left; at most kMaxQuadsPerDraw.
  void DrawQuads(const Vertex* vertices, int quadCount, const DrawState& state);
  void EndFrame();

  // A layer is a picture of the frame's size and clear colour that is drawn once and then
  // put in the frame whole. Between BeginLayer and EndLayer (inside a frame) draws go into
  // `layer` instead of the frame, starting from the frame's clear colour. A `layer` of 0
  // gets a new one; one of another size is resized. False when this backend has no layers
  // (draws then go on into the frame). A layer is freed with DestroyTexture.
  bool BeginLayer(DeviceTexture& layer);
  void EndLayer();
  // Covers the frame with the layer, texel for pixel, without blending.
  void DrawLayer(DeviceTexture layer);

  // The last finished frame as straight-alpha RGBA, rows top to bottom; false (with the
  // reason logged) when the backend keeps no pixels.
  virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba);

 protected:
  virtual DeviceTexture DoCreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) = 0;
  virtual void DoUpdateTexture(DeviceTexture texture, int width, int height, const uint8_t* rgba) = 0;
  virtual void DoDestroyTexture(DeviceTexture texture) = 0;
  virtual void DoBeginFrame(int width, int height, Color clear) = 0;
  virtual void DoDrawQuads(const Vertex* vertices, int quadCount, const DrawState& state) = 0;
  virtual void DoEndFrame() = 0;
  // Backends without layers keep these.
  virtual bool DoBeginLayer(DeviceTexture& /*layer*/, int /*width*/, int /*height*/, Color /*clear*/) { return false; }
  virtual void DoEndLayer() {}
  virtual void DoDrawLayer(DeviceTexture /*layer*/) {}

 private:
  uint64_t serial_;
  RenderStats stats_;
  int frameWidth_ = 0, frameHeight_ = 0;
  Color frameClear_;
};

}  // namespace engine
