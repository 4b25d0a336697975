/*
 * Checks pictures that are painted on a worker thread while the engine's frames go on. A painter
 * held back by a flag makes the waiting visible, and its run counter tells a fresh painting from
 * one taken over from an earlier job or from the art cache. Each test uses its own keys, because a
 * finished painting is found again by its key.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/render/null_render_device.h"
#include "engine/render/renderer.h"
#include "engine/storage/art_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/art/art_version.h"
#include "game/scene_flow/scene_painted_image.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

// A painter the test lets finish when it wants, counting how often it ran.
struct HeldPainter {
  // Shared with the lambda's copies, so flag and counter stay valid on the worker even when this
  // struct is gone; atomic because the test and the worker both touch them.
  std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);
  PaintJob::Painter painter() const {
    return [release = release, runs = runs] {
      while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Counted after the wait, so a painter that is still held does not show up in `runs`.
      ++*runs;
      return engine::Image(2, 2, engine::Color::White());
    };
  }
};

class PaintedImageTest : public ::testing::Test {
 protected:
  PaintedImage& MakePicture(const std::string& key, const HeldPainter& held) {
    engine::UiImage& image = engine::Ui::MakeImage(canvas.transform(), key, {}, {10, 10});
    image.color = engine::Color::Clear();
    auto& painted = image.gameObject().AddComponent<PaintedImage>();
    painted.key = key;
    painted.painter = held.painter();
    painted.picture = image;
    return painted;
  }
  void Frame() { e.Iterate(engine::Engine::kHeadlessFrame); }
  // Real time passes for the worker; the frames stay the fixed headless ones.
  bool FramesUntil(const std::function<bool()>& done) {
    // Each round sleeps at least a millisecond, so the worker gets two seconds or more of real
    // time before the wait gives up.
    for (int i = 0; i < 2000 && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  engine::Engine e;
  // Built on `e`, so it is declared after it and destroyed before it.
  std::unique_ptr<engine::Renderer> renderer =
      std::make_unique<engine::Renderer>(e, std::make_shared<engine::NullRenderDevice>());
  engine::Canvas& canvas = engine::Ui::MakeCanvas(e.scene(), "Canvas");
};

TEST_F(PaintedImageTest, TheScreenRunsOnWhileItPaintsThenThePictureFadesIn) {
  HeldPainter held;
  PaintedImage& painted = MakePicture("painted-image-test-a", held);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(painted.shown()) << "frames went on without the picture";
  EXPECT_FALSE(painted.picture->sprite);
  *held.release = true;
  ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(painted.picture->sprite); }));
  EXPECT_LT(painted.picture->color.a, 1) << "it fades in";
  ASSERT_TRUE(FramesUntil([&] { return painted.shown(); }));
  EXPECT_FLOAT_EQ(painted.picture->color.a, 1);

  // The same picture again, on the next visit: no second painting, no waiting.
  HeldPainter again;
  *again.release = true;
  // The second painter is already released, so a needless second painting would finish and raise
  // the sum below to 2.
  PaintedImage& second = MakePicture("painted-image-test-a", again);
  Frame();
  EXPECT_TRUE(second.shown());
  EXPECT_EQ(*held.runs + *again.runs, 1);
}

TEST_F(PaintedImageTest, NothingIsPaintedWhileUnwantedOrWithoutARenderer) {
  HeldPainter held;
  *held.release = true;
  // The painter is released beforehand, so a job started by mistake could run through and be
  // counted.
  PaintedImage& painted = MakePicture("painted-image-test-b", held);
  painted.wanted = false;
  for (int i = 0; i < 5; ++i) Frame();
  // The renderer goes before `wanted` is set, so the next five frames test the missing renderer
  // alone.
  renderer.reset();
  painted.wanted = true;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(*held.runs, 0);
  renderer = std::make_unique<engine::Renderer>(e, std::make_shared<engine::NullRenderDevice>());
  EXPECT_TRUE(FramesUntil([&] { return painted.shown(); }));
}

// What a job paints is kept in the art cache under its key; a later run's job for the key
// finds it there, so the picture shows at its first frame, unpainted.
TEST_F(PaintedImageTest, APicturePaintedInAnEarlierRunShowsAtOnceAndWhatIsPaintedIsKept) {
  testing::TempFolder folder("zindra-painted-image");
  auto cache = std::make_shared<engine::ArtCache>(folder / "painted");
  engine::ArtCache::SetCurrent(cache);
  const engine::Image earlier(3, 2, engine::Color::Hex(0x8040C0));
  // Stored under the key with "job/" in front. Its 3 x 2 size and colour differ from the painter's
  // 2 x 2 white, so the two cannot be mistaken for each other.
  ASSERT_TRUE(cache->Store("job/painted-image-test-d", art::kArtVersion, earlier));

  // Never released, so a picture that shows cannot have come from this painter.
  HeldPainter held;
  PaintedImage& kept = MakePicture("painted-image-test-d", held);
  Frame();
  EXPECT_TRUE(kept.shown()) << "no fading in for a picture that did not keep anyone waiting";
  ASSERT_TRUE(kept.picture->sprite);
  EXPECT_EQ(kept.picture->sprite.sprite.texture->premultipliedPixels().bytes(), earlier.Premultiplied().bytes());
  EXPECT_EQ(*held.runs, 0);

  HeldPainter fresh;
  *fresh.release = true;
  PaintedImage& painted = MakePicture("painted-image-test-e", fresh);
  ASSERT_TRUE(FramesUntil([&] { return painted.shown(); }));
  // Read as soon as the picture shows, so the job must have stored it by then.
  std::optional<engine::Image> stored = cache->Load("job/painted-image-test-e", art::kArtVersion);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->bytes(), engine::Image(2, 2, engine::Color::White()).bytes());
  // The current cache is shared by the whole process, so it is unset before the temporary folder
  // goes.
  engine::ArtCache::SetCurrent(nullptr);
}

}  // namespace
}  // namespace zindra
