/*
 * Stores pixels as straight-alpha RGBA bytes in one tightly packed buffer and does the painting
 * arithmetic on them. Single-pixel calls convert between bytes and unit floats and check bounds
 * themselves, while Blit clips first and then copies whole row spans. Premultiplied leaves the
 * source unchanged and returns a converted copy.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

uint8_t ToByte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// Negative sizes become 0, and the buffer is sized from the clamped members, which are declared
// before it.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rgba_(static_cast<size_t>(width_) * height_ * 4) {
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  // The bytes start at zero: a clear picture (a whole atlas waiting for its pictures) is
  // not written twice.
  if ((px[0] | px[1] | px[2] | px[3]) == 0) return;
  for (size_t i = 0; i < rgba_.size(); i += 4) std::memcpy(&rgba_[i], px, 4);
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = Row(y) + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = Row(y) + x * 4;
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::BlendPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0) return;
  Color d = GetPixel(x, y);
  float a = c.a + d.a * (1 - c.a);
  if (a <= 0) return SetPixel(x, y, Color::Clear());
  // Each colour is weighted by its share of the coverage: 0.5 over 0.5 gives a = 0.75, so the new
  // colour counts for two thirds.
  auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / a; };
  SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

// With x = -3, x0 is 0 and copying starts at source column 3.
void Image::Blit(const Image& src, int x, int y) {
  int x0 = std::max(x, 0), x1 = std::min(x + src.width_, width_);
  if (x1 <= x0) return;
  for (int sy = 0; sy < src.height_; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= height_) continue;
    std::memcpy(Row(dy) + x0 * 4, src.Row(sy) + (x0 - x) * 4, static_cast<size_t>(x1 - x0) * 4);
  }
}

Image Image::Premultiplied() const {
  Image out = *this;
  for (size_t i = 0; i < out.rgba_.size(); i += 4) {
    unsigned a = out.rgba_[i + 3];
    // Most pixels of a picture are opaque, and an opaque pixel is its own premultiplied form.
    if (a == 255) continue;
    // Adding 127 rounds to nearest: 255 at alpha 128 gives 32767 / 255 = 128.
    for (int k = 0; k < 3; ++k) out.rgba_[i + k] = static_cast<uint8_t>((out.rgba_[i + k] * a + 127) / 255);
  }
  return out;
}

bool Image::IsOpaque() const {
  if (empty()) return false;
  for (size_t i = 3; i < rgba_.size(); i += 4)
    if (rgba_[i] != 255) return false;
  return true;
}

}  // namespace engine
