#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "game/art/art_version.h"
#include "game/art/background_pictures.h"
#include "game/art/game_art.h"
#include "game/map/map_art.h"
#include "game/map/map_scenery.h"
#include "game/scenes/splash_art.h"

namespace zindra {
namespace {

// The painted pictures are kept in the art cache under art::kArtVersion, so what a version
// paints must never change: a player would go on seeing the pictures kept before. These are
// the pixels each version paints, family by family (FNV-1a of the pictures in turn).
//
// When this test fails, a painter paints differently: raise kArtVersion in
// game/art/art_version.h and add a line for it with the new figures. Never edit a line
// already here.
struct Pinned {
  uint32_t version;
  uint64_t board, backdrops, splash, mapArt, mapScenery;
};
constexpr Pinned kPinned[] = {
    {1, 0xa0d11a9f7114e07e, 0x3c795b8c0a2b7807, 0x520a915543bae3df, 0x8da34b96023e431c, 0xb49eae5c00ef924c},
    {2, 0xc3290da326888c45, 0x3c795b8c0a2b7807, 0x520a915543bae3df, 0x8da34b96023e431c, 0xb49eae5c00ef924c},
    {3, 0xadbf108572e4c232, 0x3c795b8c0a2b7807, 0x520a915543bae3df, 0x8da34b96023e431c, 0xb49eae5c00ef924c},
    {4, 0xadbf108572e4c232, 0xba8aae32e9094f89, 0x520a915543bae3df, 0x8da34b96023e431c, 0x11b3d4c695ffe094},
};

uint64_t Fnv(const std::vector<engine::Image>& images) {
  uint64_t h = 14695981039346656037ull;
  for (const engine::Image& image : images) {
    for (int v : {image.width(), image.height()}) {
      h ^= static_cast<uint64_t>(v);
      h *= 1099511628211ull;
    }
    for (uint8_t b : image.bytes()) {
      h ^= b;
      h *= 1099511628211ull;
    }
  }
  return h;
}

// Paints side by side: a sanitized build takes a while over some of these.
uint64_t PaintAll(const std::vector<std::function<engine::Image()>>& painters) {
  std::vector<std::future<engine::Image>> painting;
  for (const auto& paint : painters) painting.push_back(std::async(std::launch::async, paint));
  std::vector<engine::Image> images;
  for (auto& picture : painting) images.push_back(picture.get());
  return Fnv(images);
}

TEST(ArtVersion, WhatEachVersionPaintsIsPinned) {
  const Pinned& pinned = kPinned[std::size(kPinned) - 1];
  ASSERT_EQ(pinned.version, art::kArtVersion) << "the last line of kPinned is for the version painted now";

  const GameArt& art = GameArt::Get();
  std::vector<std::function<engine::Image()>> board;
  for (const std::string& name : art.Names()) board.push_back([&art, name] { return art.PaintPicture(name); });
  std::vector<std::function<engine::Image()>> backdrops;
  for (const std::string& name : art::BackgroundNames())
    backdrops.push_back([name] { return art::PaintBackground(name); });
  std::vector<std::function<engine::Image()>> mapArt;
  for (const char* name : {"stone", "stone_locked", "halo", "sparkle", "ruby", "envelope", "more_games", "plus"})
    mapArt.push_back([name] { return MapArt::Paint(name); });
  // The whole landscape of a map of some twenty levels, at a quarter of the resolution the
  // map shows it at: a change to the landscape shows at any resolution.
  MapScenery scenery;
  scenery.contentHeight = 4000;
  scenery.lastStoneY = 3700;
  const auto landscape = [scenery] { return scenery.Paint({-140, -140, 1000, 4280}, 125, 535); };

  const uint64_t figures[] = {
      PaintAll(board),
      PaintAll(backdrops),
      PaintAll({[] { return SplashArt::Paint(SplashArt::kTexelWidth, SplashArt::kTexelHeight); }}),
      PaintAll(mapArt),
      PaintAll({landscape}),
  };
  const uint64_t pins[] = {pinned.board, pinned.backdrops, pinned.splash, pinned.mapArt, pinned.mapScenery};
  const char* families[] = {"board", "backdrops", "splash", "map art", "map scenery"};
  for (size_t i = 0; i < std::size(figures); ++i)
    EXPECT_EQ(figures[i], pins[i]) << "the " << families[i]
                                   << " paints differently: raise art::kArtVersion and add its line to kPinned, with 0x"
                                   << std::hex << figures[i];
}

}  // namespace
}  // namespace zindra
