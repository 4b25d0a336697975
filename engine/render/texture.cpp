/*
 * Keeps a picture's premultiplied pixels in memory and copies them to a render device when bound.
 * Encoded data passes length, signature and header checks before it is decoded into an Image and
 * made a Texture. Pixel edits raise version_, and Bind uploads again when uploadedVersion_ differs
 * from it. The device is held weakly, with its serial, so a texture can outlive its device or move
 * to another.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "engine/storage/file_io.h"

namespace engine {

namespace {

// Incremented before use, so ids start at 1. Being atomic, it gives distinct ids even to textures
// made on different threads.
std::atomic<uint64_t> lastTextureId{0};

bool LooksLikePng(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length is tested first, so short data is never read past its end.
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureFilter filter) {
  return std::make_shared<Texture>(image, filter);
}

// The error pointer must be valid, since each refusal writes its reason there.
std::shared_ptr<Texture> Texture::FromEncoded(const uint8_t* data, size_t size, std::string* error) {
  if (!data || size == 0) {
    *error = "no image data";
    return nullptr;
  }
  if (size > kMaxEncodedBytes) {
    *error = "a picture file of " + std::to_string(size) + " bytes, more than " + std::to_string(kMaxEncodedBytes);
    return nullptr;
  }
  if (!LooksLikePng(data, size)) {
    *error = "not a PNG picture";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // Reads the dimensions without decoding the pixels, so an oversized picture is refused before
  // memory is taken for it.
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
    *error = std::string("not a readable image: ") + stbi_failure_reason();
    return nullptr;
  }
  // The header alone is trusted for nothing but this refusal: it is what a forged picture
  // uses to ask for gigabytes.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t{w} * h > kMaxPixels) {
    *error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
             std::to_string(kMaxSide) + " on a side or " + std::to_string(kMaxPixels / (1024 * 1024)) +
             " megapixels in all";
    return nullptr;
  }
  int decodedW = 0, decodedH = 0;
  // The final 4 asks for RGBA whatever the file holds, which is the layout copied into the Image
  // below.
  stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &decodedW, &decodedH, &channels, 4);
  if (!decoded) {
    *error = std::string("not a readable image: ") + stbi_failure_reason();
    return nullptr;
  }
  // Frees the decoded pixels on each way out, including the bad_alloc one.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> owned(decoded, &stbi_image_free);
  // The copy below takes its length from w and h, so the decoded buffer must have exactly that
  // size.
  if (decodedW != w || decodedH != h) {
    *error = "not a readable image: its size changed while it was decoded";
    return nullptr;
  }
  try {
    Image image(w, h);
    std::memcpy(image.bytes().data(), decoded, image.bytes().size());
    return FromImage(image);
  } catch (const std::bad_alloc&) {
    *error = "no memory for a picture of " + std::to_string(w) + "x" + std::to_string(h);
    return nullptr;
  }
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
  FileRead read = ReadSmallFile(path, kMaxEncodedBytes);
  if (read.status != FileRead::Status::Read) {
    *error = "cannot open " + path + ": " + read.why();
    return nullptr;
  }
  auto texture = FromEncoded(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size(), error);
  if (!texture) *error = path + ": " + *error;
  return texture;
}

// Members initialise in declaration order, so pixels_ has to be declared before opaque_, which is
// computed from it.
Texture::Texture(const Image& straightPixels, TextureFilter filter)
    : pixels_(straightPixels.Premultiplied()), filter_(filter), id_(++lastTextureId), opaque_(pixels_.IsOpaque()) {}

Texture::~Texture() {
  // A texture name means something only on the device that made it, so it is freed only if that
  // device still lives and its serial matches.
  if (auto device = device_.lock(); device && device->serial() == deviceSerial_) device->DestroyTexture(deviceTexture_);
}

void Texture::SetPixels(const Image& straightPixels) {
  pixels_ = straightPixels.Premultiplied();
  opaque_ = pixels_.IsOpaque();
  // Makes the next Bind upload again, and makes a batcher layer holding this texture count as
  // outdated.
  ++version_;
}

void Texture::Clear(int width, int height) {
  // Clear is its own premultiplied form.
  pixels_ = Image(width, height);
  opaque_ = false;
  ++version_;
}

void Texture::UpdateRegion(const Image& straightPatch, int x, int y) {
  UpdateRegionPremultiplied(straightPatch.Premultiplied(), x, y);
}

void Texture::UpdateRegionPremultiplied(const Image& premultipliedPatch, int x, int y) {
  // The patch must already be premultiplied, as it is copied in without conversion.
  pixels_.Blit(premultipliedPatch, x, y);
  // Only the patch can have changed that; an opaque patch over a texture that was not
  // leaves it counted as not opaque, which at worst costs blending.
  opaque_ = opaque_ && premultipliedPatch.IsOpaque();
  ++version_;
}

DeviceTexture Texture::Bind(const std::shared_ptr<RenderDevice>& device) {
  // Nothing is created for an empty picture; 0 stands for no texture.
  if (pixels_.empty()) return 0;
  if (deviceTexture_ && device->serial() == deviceSerial_ && !device_.expired()) {
    if (uploadedVersion_ != version_) {
      // Sends the whole picture even after a small region update, but several edits between two
      // binds cost a single upload.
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
