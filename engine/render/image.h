#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// An RGBA8 picture in memory, rows top to bottom, straight (not premultiplied) alpha.
// The game paints its art into these before turning them into textures.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = Color::Clear());

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& bytes() const { return rgba_; }
  std::vector<uint8_t>& bytes() { return rgba_; }
  uint8_t* Row(int y) { return rgba_.data() + static_cast<size_t>(y) * width_ * 4; }
  const uint8_t* Row(int y) const { return rgba_.data() + static_cast<size_t>(y) * width_ * 4; }

  // Out-of-range reads give a clear pixel and writes are ignored, so painters may
  // overrun the edges freely.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Paints `c` over the pixel with ordinary "over" compositing.
  void BlendPixel(int x, int y, Color c);
  // Copies `src` with its top-left corner at (x, y), clipped to this image.
  void Blit(const Image& src, int x, int y);

  // The same picture with colour multiplied by alpha, as textures store it.
  Image Premultiplied() const;
  // Every pixel fully opaque (an empty image is not).
  bool IsOpaque() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
};

uint8_t ToByte(float unit);

}  // namespace engine
