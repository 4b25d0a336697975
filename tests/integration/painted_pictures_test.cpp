#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/integration/zindra_process.h"

// Pictures painted in code, seen from outside: what a run keeps in its data folder, and what
// the next run shows from it.

namespace zindra {
namespace {

namespace fs = std::filesystem;
using testing::Quoted;
using testing::RunZindra;
using testing::TempFolder;

std::vector<std::string> Kept(const fs::path& data) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(data / "painted", ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

bool KeptOne(const std::vector<std::string>& kept, const std::string& start) {
  for (const std::string& name : kept)
    if (name.rfind(start, 0) == 0) return true;
  return false;
}

// The decoded pixels of a PNG; empty when it cannot be read.
std::vector<uint8_t> Pixels(const fs::path& png) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(stbi_load(png.c_str(), &w, &h, &channels, 4),
                                                              &stbi_image_free);
  if (!pixels) return {};
  return std::vector<uint8_t>(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
}

// A run that draws nothing paints nothing; one that draws keeps what it painted, and the next
// run shows exactly the same frame from what was kept, or from what it paints again where
// an entry was damaged. A run given those pictures as the build's own shows that frame too,
// and keeps nothing of its own. (The build's own folder is left out: these runs paint.)
TEST(PaintedPictures, OnlyRunsThatDrawPaintAndWhatTheyKeepShowsTheSameFrameNextTime) {
  TempFolder folder("zindra-painted");
  const fs::path data = folder / "data";
  const std::string level = "--headless --level 1 --frames 2 --painted '' --data-dir " + Quoted(data);

  const testing::ZindraRun quiet = RunZindra(level);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_TRUE(Kept(data).empty()) << "no renderer, nothing painted: " << Kept(data)[0];

  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const testing::ZindraRun cold = RunZindra(level + " --screenshot " + Quoted(folder / "cold.png"));
  if (cold.status != 0) GTEST_SKIP() << "no GL context could be made here: " << cold.err;
  const std::vector<std::string> kept = Kept(data);
  EXPECT_TRUE(KeptOne(kept, "board-cannon-lotus.")) << "the cannon is on the first frame";
  EXPECT_TRUE(KeptOne(kept, "backdrop-Background_Lake.")) << "the backdrop of level 1's range";
  EXPECT_FALSE(KeptOne(kept, "backdrop-Background_Pinewood.")) << "not drawn: a fixed-pace run paints only what it draws";
  EXPECT_TRUE(KeptOne(kept, "ui-button_neutral.")) << "the pause button";

  const testing::ZindraRun warm = RunZindra(level + " --screenshot " + Quoted(folder / "warm.png"));
  ASSERT_EQ(warm.status, 0) << warm.err;
  EXPECT_EQ(Kept(data), kept) << "nothing new to paint";
  const std::vector<uint8_t> frame = Pixels(folder / "cold.png");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Pixels(folder / "warm.png") == frame) << "the kept pictures are the painted ones, bit for bit";

  const fs::path fresh = folder / "fresh";
  const testing::ZindraRun shipped = RunZindra("--headless --level 1 --frames 2 --painted " + Quoted(data / "painted") +
                                               " --data-dir " + Quoted(fresh) + " --screenshot " +
                                               Quoted(folder / "shipped.png"));
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  EXPECT_TRUE(Kept(fresh).empty()) << "nothing painted: " << Kept(fresh)[0];
  EXPECT_TRUE(Pixels(folder / "shipped.png") == frame);

  for (const std::string& name : kept)
    if (name.rfind("board-cannon-lotus.", 0) == 0) fs::resize_file(data / "painted" / name, 100);
  const testing::ZindraRun damaged = RunZindra(level + " --screenshot " + Quoted(folder / "damaged.png"));
  ASSERT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_NE(damaged.err.find("board-cannon-lotus."), std::string::npos) << "the damaged entry is logged";
  EXPECT_TRUE(Pixels(folder / "damaged.png") == frame) << "painted again instead";
  for (const std::string& name : Kept(data)) {
    if (name.rfind("board-cannon-lotus.", 0) == 0) {
      EXPECT_GT(fs::file_size(data / "painted" / name), 100u) << "and kept whole";
    }
  }
}

}  // namespace
}  // namespace zindra
