#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/render/null_render_device.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/scene_flow/scene_painted_image.h"

namespace zindra {
namespace {

// A painter the test lets finish when it wants, counting how often it ran.
struct HeldPainter {
  std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);
  PaintJob::Painter painter() const {
    return [release = release, runs = runs] {
      while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    for (int i = 0; i < 2000 && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  engine::Engine e;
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
  PaintedImage& second = MakePicture("painted-image-test-a", again);
  Frame();
  EXPECT_TRUE(second.shown());
  EXPECT_EQ(*held.runs + *again.runs, 1);
}

TEST_F(PaintedImageTest, NothingIsPaintedWhileUnwantedOrWithoutARenderer) {
  HeldPainter held;
  *held.release = true;
  PaintedImage& painted = MakePicture("painted-image-test-b", held);
  painted.wanted = false;
  for (int i = 0; i < 5; ++i) Frame();
  renderer.reset();
  painted.wanted = true;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(*held.runs, 0);
  renderer = std::make_unique<engine::Renderer>(e, std::make_shared<engine::NullRenderDevice>());
  EXPECT_TRUE(FramesUntil([&] { return painted.shown(); }));
}

}  // namespace
}  // namespace zindra
