// Entries of the art cache: whatever the bytes, the reader refuses what is not exactly an
// entry of the key, version and size asked for, never asks for more than a texture's worth
// of memory, and what it accepts is that entry bit for bit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/texture.h"
#include "engine/storage/art_cache.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view key = "board/x";
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{2, 2}}) {
    std::string why;
    const std::optional<engine::Image> image = engine::DecodeArtEntry(bytes, key, 1, width, height, &why);
    if (!image) continue;
    FUZZ_CHECK(why.empty());
    FUZZ_CHECK(image->width() > 0 && image->height() > 0);
    FUZZ_CHECK(int64_t{image->width()} * image->height() <= engine::Texture::kMaxPixels);
    FUZZ_CHECK(width == 0 || (image->width() == width && image->height() == height));
    FUZZ_CHECK(engine::EncodeArtEntry(key, 1, *image) == bytes);
  }
  return 0;
}
