#include "engine/render/texture.h"

#include <stb_image.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {
std::atomic<uint64_t> lastTextureId{0};
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureFilter filter) {
  return std::make_shared<Texture>(image, filter);
}

std::shared_ptr<Texture> Texture::FromEncoded(const uint8_t* data, size_t size, std::string* error) {
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
    *error = "no image data";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
    *error = std::string("not a readable image: ") + stbi_failure_reason();
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    *error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
             std::to_string(kMaxSide) + " on a side";
    return nullptr;
  }
  stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!decoded) {
    *error = std::string("not a readable image: ") + stbi_failure_reason();
    return nullptr;
  }
  Image image(w, h);
  std::memcpy(image.bytes().data(), decoded, image.bytes().size());
  stbi_image_free(decoded);
  return FromImage(image);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = FromEncoded(bytes.data(), bytes.size(), error);
  if (!texture) *error = path + ": " + *error;
  return texture;
}

Texture::Texture(const Image& straightPixels, TextureFilter filter)
    : pixels_(straightPixels.Premultiplied()), filter_(filter), id_(++lastTextureId) {}

Texture::~Texture() {
  if (auto device = device_.lock(); device && device->serial() == deviceSerial_) device->DestroyTexture(deviceTexture_);
}

void Texture::SetPixels(const Image& straightPixels) {
  pixels_ = straightPixels.Premultiplied();
  ++version_;
}

void Texture::UpdateRegion(const Image& straightPatch, int x, int y) {
  pixels_.Blit(straightPatch.Premultiplied(), x, y);
  ++version_;
}

DeviceTexture Texture::Bind(const std::shared_ptr<RenderDevice>& device) {
  if (pixels_.empty()) return 0;
  if (deviceTexture_ && device->serial() == deviceSerial_ && !device_.expired()) {
    if (uploadedVersion_ != version_) {
      device->UpdateTexture(deviceTexture_, width(), height(), pixels_.bytes().data());
      uploadedVersion_ = version_;
    }
    return deviceTexture_;
  }
  // Moving to another device: free the name on the old one if it still lives.
  if (auto old = device_.lock(); old && old->serial() == deviceSerial_) old->DestroyTexture(deviceTexture_);
  device_ = device;
  deviceSerial_ = device->serial();
  deviceTexture_ = device->CreateTexture(width(), height(), pixels_.bytes().data(), filter_);
  uploadedVersion_ = version_;
  return deviceTexture_;
}

}  // namespace engine
