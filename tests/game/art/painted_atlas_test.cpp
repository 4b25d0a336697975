/*
 * Checks when pictures are painted and when they reach their textures, for an atlas of several
 * pictures and for a single backdrop. Both draw on a PictureQueue of makers, which worker threads
 * may run ahead of time or a draw may call for. The tests hold makers back with an atomic flag,
 * count the paintings, and compare texels held by a null render device's textures with ones worked
 * out here. Log sink, current art cache and PaintJob::synchronous are shared by the whole process,
 * so the tests that set them put them back.
 */
#include "game/art/painted_atlas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/null_render_device.h"
#include "engine/render/sprite_batcher.h"
#include "engine/storage/art_cache.h"
#include "game/art/painted_backdrop.h"
#include "game/scene_flow/scene_paint_job.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

// A picture of its own colour with a lighter first column, so a misplaced or unextruded
// edge shows.
engine::Image Painted(int width, int height, engine::Color colour) {
  engine::Image image(width, height, colour);
  for (int y = 0; y < height; ++y) image.SetPixel(0, y, engine::Color::White());
  return image;
}

// An atlas of three small pictures with its queue, a batcher to draw them, and a count of how
// often each was painted.
struct Board {
  struct Entry {
    const char* name;
    int width, height;
    engine::Color colour;
  };
  // Sizes and colours all differ, so a picture put in another's place shows.
  static constexpr Entry kEntries[] = {{"a", 8, 6, engine::Color::Hex(0xC02020)},
                                       {"b", 5, 5, engine::Color::Hex(0x20C020)},
                                       {"c", 4, 7, engine::Color::Hex(0x2020C0)}};

  // `beforePainting` gets the entry's index and runs on whichever thread paints, so a test can
  // hold one picture back. Pictures and makers are filled in the same order, so an index means the
  // same entry in both.
  explicit Board(std::function<void(size_t)> beforePainting = {}) {
    std::vector<art::Picture> pictures;
    std::vector<PictureQueue::Maker> makers;
    for (size_t i = 0; i < std::size(kEntries); ++i) {
      const Entry e = kEntries[i];
      // Copies the shared pointer itself; a plain [=] would capture `this` to reach the member.
      auto paint = [=, paintings = paintings] {
        if (beforePainting) beforePainting(i);
        ++(*paintings)[i];
        return Painted(e.width, e.height, e.colour);
      };
      const art::Picture picture{e.name, e.width, e.height, {1, 1}, paint};
      pictures.push_back(picture);
      makers.push_back([picture] { return PaintedAtlas::Patch(picture, picture.paint()); });
    }
    // The queue comes first because the atlas is built on a reference to it.
    queue = std::make_unique<PictureQueue>(std::move(makers));
    atlas = std::make_unique<PaintedAtlas>(std::move(pictures), *queue);
  }

  // Flushes at once, so the quad is not left waiting in the batcher when a test looks at the
  // texels.
  void Draw(const std::string& name) {
    const engine::Sprite sprite = atlas->atlas().MakeSprite(name, {1, 1});
    batcher.DrawQuad(*sprite.texture, sprite.uv, {}, engine::Color::White(), {});
    batcher.Flush();
  }
  // The picture's texels and the padding around it, as the texture holds them.
  engine::Image Texels(const std::string& name) const {
    // `name` must be one of the atlas's pictures, as the result is read unchecked.
    const engine::Rect r = *atlas->atlas().PixelRect(name);
    const int pad = PaintedAtlas::kPadding;
    const engine::Image& pixels = atlas->atlas().texture()->premultipliedPixels();
    engine::Image out(static_cast<int>(r.width) + 2 * pad, static_cast<int>(r.height) + 2 * pad);
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x)
        out.SetPixel(x, y, pixels.GetPixel(static_cast<int>(r.x) - pad + x, static_cast<int>(r.y) - pad + y));
    return out;
  }
  // What the texels of a filled-in picture must be: the picture with its edges repeated.
  static engine::Image Expected(size_t i) {
    // Premultiplied at the end, because Texels() reads premultiplied pixels.
    const Entry& e = kEntries[i];
    const int pad = PaintedAtlas::kPadding;
    engine::Image out(e.width + 2 * pad, e.height + 2 * pad);
    engine::PlacePicture(out, Painted(e.width, e.height, e.colour), pad, pad, pad);
    return out.Premultiplied();
  }
  // True only if the padding is zero too, so a neighbour spilling over its edge is noticed.
  bool Clear(const std::string& name) const {
    const engine::Image texels = Texels(name);
    for (uint8_t b : texels.bytes())
      if (b) return false;
    return true;
  }

  // Atomic because workers and the test's thread both touch the counts. Declared before the queue
  // and with an initialiser, so it exists when the constructor body copies it into the painters.
  std::shared_ptr<std::vector<std::atomic<int>>> paintings =
      std::make_shared<std::vector<std::atomic<int>>>(std::size(kEntries));
  // Declared before the atlas so that it is destroyed after it.
  std::unique_ptr<PictureQueue> queue;
  std::unique_ptr<PaintedAtlas> atlas;
  engine::SpriteBatcher batcher{std::make_shared<engine::NullRenderDevice>()};
};

// Polls about every millisecond, at most 5000 times, then returns without a word; the expectations
// that follow are what fail, and the test does not hang.
void WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(PaintedAtlas, APictureIsPaintedJustBeforeItsFirstQuadAndNeverWhenNotDrawn) {
  Board board;
  board.Draw("a");
  EXPECT_EQ(board.atlas->atlas().texture()->width(), 1) << "not open: a stand-in, and nothing painted";
  EXPECT_EQ((*board.paintings)[0], 0);

  board.atlas->Open();
  EXPECT_EQ(board.atlas->atlas().texture()->width(), board.atlas->atlas().width());
  // Drawn twice on purpose: the count must stay at 1.
  board.Draw("a");
  board.Draw("a");
  EXPECT_EQ((*board.paintings)[0], 1);
  EXPECT_EQ((*board.paintings)[1], 0);
  EXPECT_EQ((*board.paintings)[2], 0);
  EXPECT_EQ(board.Texels("a").bytes(), Board::Expected(0).bytes());
  EXPECT_TRUE(board.Clear("b"));
  EXPECT_TRUE(board.Clear("c"));
}

TEST(PaintedAtlas, WhatTheWorkersFinishedGoesInWithTheNextPictureDrawnAndTheRestWhenTheyAreDone) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  // Holds only c, at index 2, until the flag is set, so a and b can finish while c is still in the
  // making.
  Board board([release](size_t i) {
    if (i == 2)
      while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  board.atlas->Open();
  board.queue->StartWorkers(1);
  // With a single worker, b being painted means the worker is through with a.
  WaitUntil([&] { return (*board.paintings)[1] == 1; });
  board.Draw("b");
  EXPECT_EQ(board.Texels("a").bytes(), Board::Expected(0).bytes()) << "finished by then: in with b";
  EXPECT_EQ(board.Texels("b").bytes(), Board::Expected(1).bytes());
  EXPECT_TRUE(board.Clear("c")) << "still being painted";

  *release = true;
  WaitUntil([&] { return board.queue->settled(); });
  // a is in the texture already; drawing it shows that any draw, not just c's own, brings in what
  // is finished.
  board.Draw("a");
  EXPECT_EQ(board.Texels("c").bytes(), Board::Expected(2).bytes()) << "the workers are done: all of it goes in";
  // Neither the workers nor the draws painted a picture a second time.
  for (size_t i = 0; i < std::size(Board::kEntries); ++i) EXPECT_EQ((*board.paintings)[i], 1) << i;
}

TEST(PaintedAtlas, APicturePaintedAtTheWrongSizeIsLoggedAndLeftClear) {
  std::vector<std::string> errors;
  engine::Log::SetSink([&errors](engine::Log::Level level, std::string_view line) {
    if (level == engine::Log::Level::Error) errors.emplace_back(line);
  });
  // Declared as 5 by 5 but painted as 3 by 3.
  const art::Picture odd{"odd", 5, 5, {1, 1}, [] { return engine::Image(3, 3, engine::Color::White()); }};
  PictureQueue queue({[odd] { return PaintedAtlas::Patch(odd, odd.paint()); }});
  PaintedAtlas atlas({odd}, queue);
  atlas.Open();
  engine::SpriteBatcher batcher(std::make_shared<engine::NullRenderDevice>());
  const engine::Sprite sprite = atlas.atlas().MakeSprite("odd", {1, 1});
  batcher.DrawQuad(*sprite.texture, sprite.uv, {}, engine::Color::White(), {});
  batcher.Flush();
  // Taken off before the assertions: the sink refers to the local `errors`, and a failed ASSERT
  // returns from the test at once.
  engine::Log::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("odd"), std::string::npos) << errors[0];
  // ASSERT stops at the first byte that is not zero, where EXPECT would report every one.
  for (uint8_t b : atlas.atlas().texture()->premultipliedPixels().bytes()) ASSERT_EQ(b, 0);
}

// A backdrop not kept yet never holds up a frame, unless frames are stepped at a fixed
// pace; one kept by an earlier run is there at its first draw and is never painted, and one
// another run kept meanwhile is read from the art cache.
TEST(PaintedBackdrop, ItShowsAtItsFirstDrawWhenKeptOrSteppedElseOnceAWorkerHasPaintedIt) {
  struct Case {
    const char* what;
    bool keptBefore, keptMeanwhile, synchronous;
    bool shownAtFirstDraw;
    int paintings;
  } cases[] = {
      {"kept by an earlier run", true, false, false, true, 0},
      {"not kept, frames at their own pace", false, false, false, false, 1},
      {"not kept, frames at a fixed pace", false, false, true, true, 1},
      {"kept by another run meanwhile", false, true, false, false, 0},
  };
  // Outlives each case's queue, whose maker holds it by reference.
  const engine::Image picture = Painted(6, 4, engine::Color::Hex(0x336699));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so nothing kept by one case is found by the next.
    testing::TempFolder folder("zindra-backdrop");
    auto cache = std::make_shared<engine::ArtCache>(folder / "painted");
    if (c.keptBefore) {
      ASSERT_TRUE(cache->Store("backdrop/test", 1, picture));
    }
    engine::ArtCache::SetCurrent(cache);
    PaintJob::synchronous = c.synchronous;

    // Starts out set in the synchronous case: no worker runs there, so the maker runs on the
    // drawing thread, which would otherwise wait for a flag that it sets itself only later.
    auto release = std::make_shared<std::atomic<bool>>(c.synchronous);
    auto paintings = std::make_shared<std::atomic<int>>(0);
    // As the game's workers do: nothing handed over for a backdrop kept already.
    PictureQueue queue({[=, &picture] {
      while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // An empty image says the picture is in the cache already; the count then stays at 0.
      if (cache->Load("backdrop/test", 1, 6, 4)) return engine::Image{};
      ++*paintings;
      cache->Store("backdrop/test", 1, picture);
      return picture;
    }});
    PaintedBackdrop backdrop("backdrop/test", 1, 6, 4, {8, 14}, queue, 0);
    if (!c.synchronous) queue.StartWorkers(1);
    engine::SpriteBatcher batcher(std::make_shared<engine::NullRenderDevice>());
    auto draw = [&] {
      batcher.DrawQuad(*backdrop.sprite().texture, backdrop.sprite().uv, {}, engine::Color::White(), {});
      batcher.Flush();
    };
    draw();
    // The reference is kept across the second draw, so the picture must turn up in this same
    // texture object.
    const engine::Texture& texture = *backdrop.sprite().texture;
    // A width of 6 is the picture's own; any other means it is not showing yet.
    EXPECT_EQ(texture.width() == 6, c.shownAtFirstDraw);
    // The worker is still held by `release`, so it finds this copy when it goes on and paints
    // nothing.
    if (c.keptMeanwhile) {
      ASSERT_TRUE(cache->Store("backdrop/test", 1, picture));
    }
    *release = true;
    WaitUntil([&] { return queue.settled(); });
    // The worker's result is shown by a draw made after the queue has settled.
    draw();
    EXPECT_EQ(texture.width(), 6);
    EXPECT_EQ(texture.premultipliedPixels().bytes(), picture.Premultiplied().bytes());
    queue.StopWorkers();
    EXPECT_EQ(*paintings, c.paintings);
    // Both settings outlast the case and would otherwise carry over to later tests.
    PaintJob::synchronous = false;
    engine::ArtCache::SetCurrent(nullptr);
  }
}

}  // namespace
}  // namespace zindra
