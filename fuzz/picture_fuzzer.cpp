// Downloaded pictures: the decoder must refuse what it cannot hold instead of asking for
// the memory a forged header claims, and what it accepts must be a picture of sane size.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/texture.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto texture = engine::Texture::FromEncoded(data, size, &error);
  if (!texture) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(texture->width() > 0 && texture->height() > 0);
  FUZZ_CHECK(texture->width() <= engine::Texture::kMaxSide && texture->height() <= engine::Texture::kMaxSide);
  FUZZ_CHECK(int64_t{texture->width()} * texture->height() <= engine::Texture::kMaxPixels);
  return 0;
}
