#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/null_render_device.h"
#include "engine/render/sprite_batcher.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_art_paint.h"

namespace engine {
namespace {

// The UI's pictures are kept in the art cache under UiArtPaint::kVersion, so what a version
// paints must never change: a player would go on seeing the pictures kept before. These are
// the pixels of every UI picture as each version paints it, picture after picture in name
// order (FNV-1a), whatever the atlas's layout.
//
// When this test fails, a UI painter paints differently: raise UiArtPaint::kVersion and add
// a line for it with the new figure. Never edit a line already here.
struct Pinned {
  uint32_t version;
  uint64_t atlas;
};
constexpr Pinned kPinned[] = {
    {1, 0x81f2082313e18dba},
};

TEST(UiArt, WhatEachVersionPaintsIsPinnedAndEveryPictureIsPaintedAtItsSize) {
  const Pinned& pinned = kPinned[std::size(kPinned) - 1];
  ASSERT_EQ(pinned.version, UiArtPaint::kVersion) << "the last line of kPinned is for the version painted now";
  std::vector<std::string> errors;
  Log::SetSink([&errors](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });

  // The first quad drawn from the atlas fills all of it in.
  SpriteBatcher batcher(std::make_shared<NullRenderDevice>());
  const UiSprite& star = UiArt::Star();
  QuadParams quad;
  batcher.DrawQuad(*star.sprite.texture, star.sprite.uv, quad, Color::White(), {});
  batcher.Flush();
  Log::SetSink(nullptr);
  EXPECT_TRUE(errors.empty()) << "a recipe's size is not what it paints: " << errors[0];

  const Image& pixels = UiArt::Atlas().texture()->premultipliedPixels();
  EXPECT_EQ(pixels.width(), UiArt::Atlas().width());
  EXPECT_EQ(pixels.height(), UiArt::Atlas().height());
  uint64_t h = 14695981039346656037ull;
  for (const auto& [name, rect] : UiArt::Atlas().pixelRects())
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
      const uint8_t* row = pixels.Row(y) + static_cast<size_t>(rect.x) * 4;
      for (size_t i = 0; i < static_cast<size_t>(rect.width) * 4; ++i) {
        h ^= row[i];
        h *= 1099511628211ull;
      }
    }
  EXPECT_EQ(h, pinned.atlas) << "the UI art paints differently: raise UiArtPaint::kVersion and add its line to "
                                "kPinned, with 0x"
                             << std::hex << h;
}

}  // namespace
}  // namespace engine
