#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/render_device.h"

namespace engine {

class Texture;

// Told of each quad about to be drawn from a texture it watches, before the quad's batch
// binds the texture: the owner of pictures painted in code fills in, just in time, the
// part a frame is about to show, and paints nothing that is never drawn.
class TextureWatcher {
 public:
  virtual void WillDraw(Texture& texture, const Rect& uv) = 0;

 protected:
  ~TextureWatcher() = default;
};

// A picture the renderer can draw from. It keeps its pixels (premultiplied) in memory
// and uploads them to whichever device draws it first, again after a change, and again
// to a new device (a lost context, a second renderer in a test). So textures can be made
// before any window exists, and headless runs hold them just the same.
class Texture {
 public:
  // Encoded pictures come from outside (downloads, the picture cache): larger ones are
  // refused, from their header, before anything is decoded. A promotion picture or an icon
  // is a fraction of these.
  static constexpr int kMaxSide = 4096;
  static constexpr int64_t kMaxPixels = 4 * 1024 * 1024;
  // Room for the largest picture allowed even stored without compression (16 bits, RGBA).
  static constexpr size_t kMaxEncodedBytes = 48u << 20;

  // From straight-alpha pixels.
  static std::shared_ptr<Texture> FromImage(const Image& image, TextureFilter filter = TextureFilter::Linear);
  // Null, with the reason in `error`, when the bytes are not a readable PNG picture
  // within the caps above. Never throws and never asks for more than a capped amount of
  // memory, whatever the bytes.
  static std::shared_ptr<Texture> FromEncoded(const uint8_t* data, size_t size, std::string* error);
  // The same for a file; the error then begins "cannot open <path>: " or "<path>: ".
  static std::shared_ptr<Texture> FromFile(const std::string& path, std::string* error);

  Texture(const Image& straightPixels, TextureFilter filter);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  // Unique over the process's life; the batcher splits batches where it changes.
  uint64_t id() const { return id_; }
  // Counts changes of the pixels: the same id and version are the same picture.
  uint64_t version() const { return version_; }
  // Every texel fully opaque, so what is drawn from it with a full tint hides what is
  // below (and needs no blending).
  bool opaque() const { return opaque_; }
  const Image& premultipliedPixels() const { return pixels_; }

  // Replaces the picture (any size); drawn from the next upload on.
  void SetPixels(const Image& straightPixels);
  // Replaces the picture with clear pixels of that size, to be filled in piece by piece: no
  // premultiplying pass over nothing.
  void Clear(int width, int height);
  // Paints a straight-alpha patch with its top-left corner at (x, y), clipped.
  void UpdateRegion(const Image& straightPatch, int x, int y);
  // The same with a patch already premultiplied (made off the main thread, say).
  void UpdateRegionPremultiplied(const Image& premultipliedPatch, int x, int y);

  // The device's name for this texture, uploading first when needed.
  DeviceTexture Bind(const std::shared_ptr<RenderDevice>& device);

  // From now on `watcher` hears of every quad drawn from this texture, until it is set to
  // null (which the watcher may do from its own call). Main thread.
  void Watch(TextureWatcher* watcher) { watcher_ = watcher; }
  void WillDraw(const Rect& uv) {
    if (watcher_) watcher_->WillDraw(*this, uv);
  }

 private:
  Image pixels_;
  TextureFilter filter_;
  uint64_t id_;
  uint64_t version_ = 1;
  bool opaque_;
  std::weak_ptr<RenderDevice> device_;
  uint64_t deviceSerial_ = 0;
  DeviceTexture deviceTexture_ = 0;
  uint64_t uploadedVersion_ = 0;
  TextureWatcher* watcher_ = nullptr;
};

}  // namespace engine
