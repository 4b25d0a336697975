#include "game/audio/recipe_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zindra {
namespace {

// One bar at 240 bpm whose last note rings past the loop's end, so the pass through the
// loop has a start to fold.
const char* kShortLoop = R"({"type": "music", "channels": 1, "bpm": 240, "bars": 1,
  "instruments": {"bell": {"oscillators": [{"wave": "sine"}], "amp": {"attack": 0.001, "release": 0.8}}},
  "patterns": {"p": "C5 . . . . . . . . . . . . . . E5"},
  "tracks": [{"instrument": "bell", "sequence": ["p"]}]})";

// Everything a reader gives, `block` frames at a time (mono), up to `limit` frames.
std::vector<int16_t> ReadAll(engine::ClipReader& reader, size_t block, size_t limit) {
  std::vector<int16_t> samples;
  std::vector<int16_t> buffer(block);
  while (samples.size() < limit) {
    const size_t got = reader.Read(buffer);
    if (got == 0) break;
    samples.insert(samples.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return samples;
}

TEST(MusicRecipeSourceTest, ATrackPreparedInStepsPlaysSilenceThenTheSameLoop) {
  std::string error;
  const MusicRecipeSource whole("short.json", kShortLoop, false);
  std::unique_ptr<engine::ClipReader> wholeReader = whole.Open(0, &error);
  ASSERT_NE(wholeReader, nullptr) << error;
  const std::vector<int16_t> loop = ReadAll(*wholeReader, 4096, 1u << 20);
  ASSERT_FALSE(loop.empty());

  const MusicRecipeSource stepped("short.json", kShortLoop, true);
  std::unique_ptr<engine::ClipReader> steppedReader = stepped.Open(0, &error);
  ASSERT_NE(steppedReader, nullptr) << error;
  const std::vector<int16_t> played = ReadAll(*steppedReader, 4096, 1u << 20);
  // Whole blocks of silence while the pass is made, then the loop from its first frame.
  const auto firstSound = std::find_if(played.begin(), played.end(), [](int16_t s) { return s != 0; });
  const size_t silence = static_cast<size_t>(firstSound - played.begin()) / 4096 * 4096;
  ASSERT_GT(silence, 0u);
  EXPECT_EQ(std::vector<int16_t>(played.begin() + static_cast<std::ptrdiff_t>(silence), played.end()), loop);

  // The pass is kept: the next stream plays at once.
  std::unique_ptr<engine::ClipReader> again = stepped.Open(0, &error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(ReadAll(*again, 4096, 1u << 20), loop);
}

}  // namespace
}  // namespace zindra
